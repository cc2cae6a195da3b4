#include "ads/cpon.h"

#include "ads/call_for_data.h"

namespace rc {

void CPon::start() {
    if (CPon_) CPon_->setActive(CallForData::Fetched);
}

}  // namespace rc
