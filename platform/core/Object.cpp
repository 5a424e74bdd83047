#include "platform/core/Object.h"

namespace Engine {

Object::Object() : world_(nullptr), id_(0), life_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *life_ = false;
}

}  // namespace Engine
