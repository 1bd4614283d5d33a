#include "flow/ChangeLanguege.hpp"

namespace tt {

TT_REGISTER_COMPONENT(ChangeLanguege);

}  // namespace tt
