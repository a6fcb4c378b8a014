#include "platform/engine/DrawList.h"

#include <cstring>
#include <type_traits>

namespace eng {

const DrawItem* DrawList::Find(const std::string& name) const {
  for (const auto& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

std::vector<const DrawItem*> DrawList::OfKind(DrawKind kind) const {
  std::vector<const DrawItem*> out;
  for (const auto& item : items)
    if (item.kind == kind) out.push_back(&item);
  return out;
}

namespace {

// Word-at-a-time mixing: cheap enough to run over every vertex of every frame.
class PictureHasher {
 public:
  void Word(std::uint64_t w) {
    h_ ^= w + 0x9e3779b97f4a7c15ULL + (h_ << 6) + (h_ >> 2);
    h_ *= 0xff51afd7ed558ccdULL;
  }
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    Word(n);
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      Word(w);
    }
  }
  template <typename T> void Value(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
  }
  void Text(const std::string& s) { Bytes(s.data(), s.size()); }
  std::uint64_t result() const { return h_ ^ (h_ >> 33); }

 private:
  std::uint64_t h_ = 0x84222325cbf29ce4ULL;
};

static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices are hashed as packed floats");

}  // namespace

std::uint64_t PictureHash(const DrawList& list) {
  PictureHasher h;
  h.Value(list.screenWidth);
  h.Value(list.screenHeight);
  h.Word(list.cameras.size());
  for (const CameraView& c : list.cameras) {
    h.Value(c.viewport);
    h.Value(c.background);
    h.Value(c.depth);
  }
  h.Word(list.items.size());
  for (const DrawItem& item : list.items) {
    h.Word(static_cast<std::uint64_t>(item.kind) | (item.repeatTexture ? 0x100u : 0u) |
           (item.wrap ? 0x200u : 0u) | (item.clipped ? 0x400u : 0u) |
           (static_cast<std::uint64_t>(item.alignment) << 16));
    h.Value(item.color);
    if (!item.vertices.empty()) h.Bytes(item.vertices.data(), item.vertices.size() * sizeof(DrawVertex));
    if (!item.indices.empty()) h.Bytes(item.indices.data(), item.indices.size() * sizeof(int));
    h.Word(reinterpret_cast<std::uintptr_t>(item.texture.get()));
    if (item.texture) h.Word(item.texture->version());
    if (item.clipped) h.Value(item.clipRect);
    h.Text(item.text);
    h.Value(item.rect);
    h.Value(item.rotationDegrees);
    h.Word(item.runs.size());
    for (const TextRun& r : item.runs) {
      h.Text(r.text);
      h.Word((r.bold ? 1u : 0u) | (r.italic ? 2u : 0u) | (r.underline ? 4u : 0u) |
             (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.size)) << 32));
      h.Value(r.color);
    }
    h.Word(item.effects.size());
    for (const DrawEffect& e : item.effects) {
      h.Value(e.color);
      h.Value(e.distance);
      h.Word(e.outline ? 1 : 0);
    }
  }
  return h.result();
}

}  // namespace eng
