/*
 * Lends out MeshGLDraw objects and takes them back, so drawing code reuses scene objects. made_
 * owns each mesh for the pool's lifetime, while instances lists just the free ones; a lent mesh is
 * in made_ but not in instances. Callers therefore hold borrowed pointers, which setAsNull() turns
 * invalid.
 */
#include "foundation/MeshPooling.h"

#include <algorithm>

namespace {
constexpr const char* kPoolName = "PooledMeshGLDraw";
constexpr const char* kPoolLayer = "default";
}  // namespace

std::unique_ptr<MeshPooling> MeshPooling::instance;

MeshPooling& MeshPooling::Instance() {
  // The constructor is private, out of reach of make_unique, hence the plain new. After
  // setAsNull() the next call builds and fills a fresh pool.
  if (!instance) instance.reset(new MeshPooling());
  return *instance;
}

void MeshPooling::setAsNull() { instance.reset(); }

MeshPooling::MeshPooling() {
  for (int i = 0; i < maximumInstanceCount; ++i) {
    MeshGLDraw* m = Make(kPoolName, GLProjection::GL_GLOMP_SIZE, kPoolLayer, 0, nullptr);
    m->active = false;
    m->SetActive(false);
    instances.push_back(m);
  }
}

MeshPooling::~MeshPooling() {
  for (auto& m : made_)
    if (eng::GameObject* object = m->meshObject.get()) eng::Destroy(object);
}

MeshGLDraw* MeshPooling::Make(const std::string& meshName, GLProjection projection,
                              const std::string& layerName, int layerOrder,
                              eng::Transform* parent) {
  made_.push_back(std::make_unique<MeshGLDraw>(meshName, projection, layerName, layerOrder, parent));
  return made_.back().get();
}

MeshGLDraw* MeshPooling::GetNextAvailiableInstance(const std::string& meshName,
                                                   GLProjection projection,
                                                   const std::string& layerName, int layerOrder,
                                                   eng::Transform* parent) {
  // Takes the oldest free mesh not marked active; with none left, the pool grows by one below.
  const auto it = std::find_if(instances.begin(), instances.end(),
                               [](const MeshGLDraw* m) { return !m->active; });
  if (it != instances.end()) {
    MeshGLDraw* m = *it;
    instances.erase(it);
    m->active = true;
    m->init(meshName, projection, layerName, layerOrder, parent);
    return m;
  }
  MeshGLDraw* m = Make(meshName, projection, layerName, layerOrder, parent);
  m->active = true;
  m->SetActive(false);
  return m;
}

void MeshPooling::ReturnToPool(MeshGLDraw* mesh) {
  if (!mesh) return;
  // A second entry for one mesh would let two callers draw into it at once.
  if (std::find(instances.begin(), instances.end(), mesh) != instances.end()) return;
  mesh->SetActive(false);
  mesh->init(kPoolName, GLProjection::GL_GLOMP_SIZE, kPoolLayer, 0, nullptr);
  mesh->active = false;
  instances.push_back(mesh);
}
