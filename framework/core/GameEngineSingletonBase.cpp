/*
 * Carries out the steps of a singleton request that need only the type's name: the runtime checks,
 * the log lines, the choice of the carrying object and its move out of the changing scenes.
 * HasRuntime has to succeed before FindOrCreateObject or KeepAcrossScenes is called, since both
 * use Runtime::Current() without a test of their own.
 */
#include "framework/core/GameEngineSingletonBase.h"

#include <string>

namespace kickabout {

bool GameEngineSingletonBase::HasRuntime(const char* typeName) {
  if (Runtime::HasCurrent()) return true;
  Log::Error(std::string("GameEngineSingleton: requested Instance of ") + typeName +
             " without a running runtime");
  return false;
}

bool GameEngineSingletonBase::RuntimeIsQuitting() {
  // Having no runtime counts as not quitting; HasRuntime reports that case.
  return Runtime::HasCurrent() && Runtime::Current().isQuitting();
}

void GameEngineSingletonBase::LogRequestWhileTerminating(const char* typeName) {
  Log::Warning(std::string("GameEngineSingleton: requested Instance while terminating ") + typeName);
}

void GameEngineSingletonBase::LogDuplicates(std::size_t count, const char* typeName) {
  Log::Error("Singleton: there are " + std::to_string(count) + " of " + typeName);
}

GameObject& GameEngineSingletonBase::FindOrCreateObject(const char* typeName, const char* templateName) {
  Runtime& runtime = Runtime::Current();
  const std::string name(typeName);
  if (GameObject* go = runtime.Find(name)) return *go;
  if (GameObject* go = runtime.Find(name + "(Clone)")) return *go;
  if (templateName) {
    if (!runtime.TemplateExists(templateName)) {
      Log::Warning(std::string("GameEngineSingleton: template '") + templateName + "' missing, " +
                   name + " starts without its settings");
    } else if (GameObject* go = runtime.Instantiate(templateName, Vector3::zero(), Quaternion::identity())) {
      return *go;
    }
    // A broken template was reported by the loader; the service still comes up, bare.
  }
  return runtime.CreateGameObject(name);
}

void GameEngineSingletonBase::KeepAcrossScenes(Component& instance) {
  // The root takes its whole hierarchy along, so other objects under it survive scene changes too.
  // One already in the persistent scene is left as it is.
  GameObject& root = instance.transform().root()->gameObject();
  if (root.scene() && root.scene()->isPersistent()) return;
  Runtime::Current().DontDestroyOnLoad(root);
}

}  // namespace kickabout
