/*
 * Builds the feedback mail's link from the app version, device and player ids and the caller's
 * subject.
 */
#include "flow/FeedbackMail.h"

#include "foundation/GlompUtilities.h"
#include "foundation/PlayerData.h"
#include "foundation/RemoteConfigSettings.h"
#include "platform/core/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace FeedbackMail {

std::string Link(const std::string& subject) {
  // {2}, the device name, is passed but not shown, as in the mail the players already send.
  const std::string body = plat::Format(
      "Version: '{0}'\r\nDevice Model: '{1}'\r\nDevice Type: '{3}'\r\nUser ID: '{4}'\r\nOS: '{5}'\r\nid: '{6}'\r\n",
      eng::Application::version(), eng::SystemInfo::deviceModel(), std::string(), eng::SystemInfo::deviceType(),
      PlayerData::userId(), eng::SystemInfo::operatingSystem(), PlayerData::FirebaseAuthUserId());
  // Subject and body are escaped separately, before they are joined: an ampersand or line break
  // inside either would otherwise break up the link's own fields. The contact address goes in as
  // it is.
  return plat::Format("mailto:{0}?subject={1}&body={2}",
                      GlompSpace::RemoteConfigSettings::instance().EmailContactAndroid(),
                      GlompUtilities::MyEscapeURL(subject), GlompUtilities::MyEscapeURL(body));
}

}  // namespace FeedbackMail
