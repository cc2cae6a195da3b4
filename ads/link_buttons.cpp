/*
 * Hands button presses on to the app services, as a link or a toast.
 */
#include "ads/link_buttons.h"

#include "engine/core/world.h"
#include "engine/services/app_services.h"

namespace rc {

void GotoUrl::GoTuUrl(const std::string& url) { world().app().openLink(url); }

void ToastExample::Toast() { world().app().toast("This is a Toast"); }

}  // namespace rc
