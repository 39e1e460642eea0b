/*
 * Both constructors allocate the shared record that copies of the handle then point to.
 */
#include "Platform/Layout/Variable.hpp"

#include <utility>

namespace ui::layout {

Variable::Variable() : data_(std::make_shared<Data>()) {}

Variable::Variable(std::string name) : data_(std::make_shared<Data>(Data{std::move(name), 0})) {}

} // namespace ui::layout
