#pragma once
// The flow's answers to the stored settings' calls upward that no screen of its own owns:
// the fire-zone keys of Journey follow its stage. (The zoom-mode report and re-layout are
// installed with the analytics hooks.)
namespace flow {
void InstallPlayerDataHooks();
}  // namespace flow
