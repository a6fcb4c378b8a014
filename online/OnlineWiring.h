#pragma once
// The online library's answers to the hooks that the economy, the flow and the layers below declare.
namespace online {
// Installs the online hooks; safe to call again (each call sets the same slots).
void InstallHooks();
}  // namespace online
