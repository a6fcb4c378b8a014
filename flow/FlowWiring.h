#pragma once
// The flow library's answers to the hooks that the board and foundation declare.
namespace flow {
// Installs the flow's hooks; safe to call again (each call sets the same slots).
void InstallHooks();
}  // namespace flow
