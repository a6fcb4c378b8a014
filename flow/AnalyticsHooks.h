#pragma once
// What analytics needs of the flow: the popup queue's daily activity check and the report of
// a stored landscape zoom mode.
namespace flow {
// Safe to call again (each call sets the same slots).
void InstallAnalyticsHooks();
}  // namespace flow
