// The candy eater: eats the four candies with a short effect; the blue one pushes the eater down.
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class EatCandy final : public Component {
public:
    static constexpr const char* kTypeName = "EatCandy";
    static void describe(Fields<EatCandy>& f) {
        f.field("blue", &EatCandy::blue).field("pink", &EatCandy::pink).field("red", &EatCandy::red).field(
            "yellow", &EatCandy::yellow);
    }

    EatCandy() { rb.setLabel("rb"); }

    Template blue;
    Template pink;
    Template red;
    Template yellow;
    Ref<Body> rb;

    void start() override;
    void onTriggerEnter(Object& other) override;

private:
    void eat(Object& candy, const Template& effect);
};

}  // namespace tt
