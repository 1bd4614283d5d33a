// The advert package as the advert components see it.
#pragma once

namespace tt {

class Ads {
public:
    virtual ~Ads() = default;
};

}  // namespace tt
