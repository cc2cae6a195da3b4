/*
 * Sets whether CPon_ is shown once, at start; a feed arriving later changes nothing.
 */
#include "ads/cpon.h"

#include "ads/call_for_data.h"
#include "common/display.h"

namespace rc {

void CPon::start() {
    setShown(CPon_, CallForData::Fetched);
}

}  // namespace rc
