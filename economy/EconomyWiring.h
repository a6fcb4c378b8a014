#pragma once
// The economy library's answers to the hooks that the flow and the layers below declare.
namespace economy {
// Installs the economy's hooks; safe to call again (each call sets the same slots).
void InstallHooks();
}  // namespace economy
