/*
 * Looks up items in a frame's draw list and boils the list down to one 64-bit number. ItemHash
 * covers a single item; PictureHash mixes the screen size, the cameras and the item hashes in
 * paint order. A field that alters the look has to be mixed in here, or a frame in which it alone
 * changed would pass for the one before.
 */
#include "platform/engine/DrawList.h"

#include "platform/engine/FrameHasher.h"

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

// Padding bytes have no fixed value and would let equal vertices hash differently.
static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices are hashed as packed floats");

std::uint64_t ItemHash(const DrawItem& item) {
  FrameHasher h;
  // Kind, flags and alignment occupy separate bits: a wrapped, clipped Text aligned MiddleCenter
  // gives 3 | 0x200 | 0x400 | 4 << 16, which is 0x40603.
  h.Word(static_cast<std::uint64_t>(item.kind) | (item.repeatTexture ? 0x100u : 0u) |
         (item.wrap ? 0x200u : 0u) | (item.clipped ? 0x400u : 0u) |
         (static_cast<std::uint64_t>(item.alignment) << 16));
  h.Value(item.color);
  if (!item.vertices.empty()) h.Bytes(item.vertices.data(), item.vertices.size() * sizeof(DrawVertex));
  if (!item.indices.empty()) h.Bytes(item.indices.data(), item.indices.size() * sizeof(int));
  // The pixels are not read; the texture's address and version stand for them.
  h.Pointer(item.texture.get());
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
  return h.result();
}

std::uint64_t PictureHash(const DrawList& list, const std::uint64_t* itemHashes) {
  FrameHasher h;
  h.Value(list.screenWidth);
  h.Value(list.screenHeight);
  h.Word(list.cameras.size());
  for (const CameraView& c : list.cameras) {
    h.Value(c.viewport);
    h.Value(c.background);
    h.Value(c.depth);
  }
  h.Word(list.items.size());
  for (std::size_t i = 0; i < list.items.size(); ++i)
    h.Word(itemHashes ? itemHashes[i] : ItemHash(list.items[i]));
  return h.result();
}

std::uint64_t PictureHash(const DrawList& list) { return PictureHash(list, nullptr); }

}  // namespace eng
