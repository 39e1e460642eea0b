// An unknown of a layout system (an edge, a size...); copies share one value, written by the solver.
#pragma once

#include <memory>
#include <string>

namespace ui::layout {

class Solver;

// A handle: copies refer to the same unknown. Its value is 0 until a solver that uses it writes it
// (`Solver::updateVariables`); a solver that stops using it leaves the last value in place.
class Variable {
public:
    Variable();
    explicit Variable(std::string name);

    // The name shown in reports; may be empty.
    const std::string& name() const { return data_->name; }
    double value() const { return data_->value; }
    // Whether both handles refer to the same unknown. (`==` between variables builds a constraint.)
    bool sameAs(const Variable& other) const { return data_ == other.data_; }

private:
    friend class Solver;

    struct Data {
        std::string name;
        double value = 0;
    };

    std::shared_ptr<Data> data_;
};

} // namespace ui::layout
