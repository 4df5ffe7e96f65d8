#pragma once
// The steps a voucher form runs on its events, as values: a form's definition lists them with
// the functions below (step::fill("own"), step::option(PlacesOption), step::own(splitStubPayee)),
// so a step of a kind the framework does not know cannot be written. What the compiler cannot
// see, that a named group, option key, copy set or check box exists, the definition check does.
#include <QString>
#include <functional>
#include <variant>
#include <vector>

namespace wexo {

class VoucherForm;

namespace step {

struct Fill {
    QString group;   // empty: every party fill row
};
struct Options {};   // every stored print option applied to its boxes (fill or empty)
struct Option {
    QString key;     // one stored print option applied
};
struct Copy {
    QString set;     // a box copy set: each target gets its source's text
};
struct Clear {
    QString set;     // the targets of a box copy set emptied
};
struct Tick {
    QString checkBox;   // ticked by the program, running its set's rule
};
struct Own {
    std::function<void(VoucherForm&)> run;   // a step of the form's own
};

} // namespace step

using FormStep = std::variant<step::Fill, step::Options, step::Option, step::Copy, step::Clear, step::Tick, step::Own>;
using StepList = std::vector<FormStep>;

namespace step {

inline FormStep fill() { return Fill{}; }
inline FormStep fill(const QString& group) { return Fill{group}; }
inline FormStep options() { return Options{}; }
inline FormStep option(const QString& key) { return Option{key}; }
inline FormStep copy(const QString& set) { return Copy{set}; }
inline FormStep clear(const QString& set) { return Clear{set}; }
inline FormStep tick(const QString& checkBox) { return Tick{checkBox}; }
inline FormStep own(std::function<void(VoucherForm&)> run) { return Own{std::move(run)}; }

// One handler for each kind of step, for std::visit: a kind left out does not compile.
template <class... Handlers>
struct Visitor : Handlers... {
    using Handlers::operator()...;
};

} // namespace step

} // namespace wexo
