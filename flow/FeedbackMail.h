#pragma once
// The feedback mail of the settings screen's contact button and of the rate-us dialog: a
// mailto link to the remote contact address whose subject and body (version, device, user and
// backend ids) are escaped for the link.
#include <string>

namespace FeedbackMail {

inline constexpr const char* SETTINGS_SUBJECT = "Glomp Original Game Feedback";
inline constexpr const char* RATE_US_SUBJECT = "Glomp Original App Feedback";

std::string Link(const std::string& subject);

}  // namespace FeedbackMail
