/*
 * Registers the marker component; it has no behaviour to define here.
 */
#include "player/CommonOnScreenControl.hpp"

namespace tt {

TT_REGISTER_COMPONENT(CommonOnScreenControl);

}  // namespace tt
