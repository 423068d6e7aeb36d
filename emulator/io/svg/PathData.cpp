/*
 * Reads path data in one pass from left to right and calls a sink for each command, with relative
 * coordinates already made absolute. The loop in Read picks the command and hands its arguments to
 * Command, which reads them through Number and Flag, calls the sink and moves the current point. A
 * fault and a sink that stops both come back from Command as false; the error text in the shared
 * result tells them apart. Checking runs the same reader with a sink that ignores what it gets, so
 * both find the same faults.
 */
#include "io/svg/PathData.h"

#include "io/svg/NonFinite.h"
#include "io/svg/Tokens.h"

namespace emu::svg {
namespace {

constexpr std::string_view kCommands = "MmLlHhVvCcSsQqTtAaZz";

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The reading of one `d`: the position, the current point and what S and T reflect.
class Grammar {
public:
    Grammar(std::string_view d, PathSink& sink) : d_(d), sink_(sink) {}

    // Each turn of the loop takes an optional letter and then one set of arguments. Without a
    // letter the last command runs again, which is how implicit repeats work. Reading starts at i_
    // = 0 and nothing resets the state, so a Grammar serves for one Read.
    PathDataResult Read() {
        char command = 0;
        SkipSpace();
        while (i_ < d_.size()) {
            const char c = d_[i_];
            if (IsLetter(c)) {
                if (kCommands.find(c) == std::string_view::npos) return Fail("bad path data near " + TokenAt(d_, i_));
                if (command == 0 && c != 'M' && c != 'm') return Fail("path data must begin with a move (M)");
                command = c;
                ++i_;
                if (c == 'Z' || c == 'z') {
                    sink_.Close();
                    // A command right after a close goes on from the subpath's start, so the
                    // current point must move there. The 'Z' in previous_ keeps a following S or T
                    // from reflecting an older control point.
                    current_ = start_;
                    previous_ = 'Z';
                    SkipSpace();
                    continue;
                }
            } else if (command == 0) {
                return Fail("path data must begin with a move (M)");
            } else if (command == 'Z' || command == 'z') {
                return Fail("bad path data near " + TokenAt(d_, i_));
            }
            // One set of arguments for the command.
            const std::size_t arguments = i_;
            const bool drawn = Command(command);
            // An error must be looked for before the sink's stop, as Command returns false for
            // both.
            if (!result_.error.empty()) return result_;
            if (!drawn) {
                result_.ok = false;
                result_.stopped = true;
                // Points at the refused arguments, not at their letter: if the sink refuses the
                // line in "M0 0L1 1", at is 5.
                result_.at = arguments;
                return result_;
            }
            // Further pairs after a move are lines: "M0 0 10 0 10 10" gives one MoveTo and two
            // LineTo.
            if (command == 'M') command = 'L';
            if (command == 'm') command = 'l';
            SkipSpace();
        }
        result_.at = d_.size();
        return result_;
    }

private:
    // Reads the arguments of one command and draws it; false when they are malformed (the error
    // is set) or the sink stops.
    bool Command(char command) {
        const bool relative = command >= 'a';
        // Taken once for the command, so both control points and the end of a c are offsets from
        // the same point; current_ changes only after the sink call.
        const Point origin = relative ? current_ : Point{};
        const auto point = [&](Point* p) {
            if (!Number(&p->x) || !Number(&p->y)) return false;
            p->x += origin.x;
            p->y += origin.y;
            return true;
        };
        Point p, c1, c2;
        bool drawn = true;
        switch (command) {
            case 'M':
            case 'm':
                if (!point(&p)) return false;
                start_ = p;
                drawn = sink_.MoveTo(p);
                previous_ = 'M';
                break;
            case 'L':
            case 'l':
                if (!point(&p)) return false;
                drawn = sink_.LineTo(p);
                previous_ = 'L';
                break;
            case 'H':
            case 'h':
                if (!Number(&p.x)) return false;
                p.x += origin.x;
                p.y = current_.y;
                drawn = sink_.LineTo(p);
                previous_ = 'L';
                break;
            case 'V':
            case 'v':
                if (!Number(&p.y)) return false;
                p.y += origin.y;
                p.x = current_.x;
                drawn = sink_.LineTo(p);
                previous_ = 'L';
                break;
            case 'C':
            case 'c':
                if (!point(&c1) || !point(&c2) || !point(&p)) return false;
                drawn = sink_.CubicTo(c1, c2, p);
                lastCubic_ = c2;
                previous_ = 'C';
                break;
            case 'S':
            case 's':
                if (!point(&c2) || !point(&p)) return false;
                // Only a curve of the same kind just before is reflected; after anything else the
                // control point is the current point. S records itself as 'C', so a run of S
                // commands keeps reflecting.
                c1 = previous_ == 'C' ? Reflected(lastCubic_) : current_;
                drawn = sink_.CubicTo(c1, c2, p);
                lastCubic_ = c2;
                previous_ = 'C';
                break;
            case 'Q':
            case 'q':
            case 'T':
            case 't': {
                Point q;
                if (command == 'Q' || command == 'q') {
                    if (!point(&q)) return false;
                } else {
                    q = previous_ == 'Q' ? Reflected(lastQuadratic_) : current_;
                }
                if (!point(&p)) return false;
                drawn = sink_.QuadraticTo(q, p);
                // The control point is kept even when T worked it out, so the next T reflects that
                // one in turn.
                lastQuadratic_ = q;
                previous_ = 'Q';
                break;
            }
            case 'A':
            case 'a': {
                double rx = 0, ry = 0, angle = 0;
                bool large = false, sweep = false;
                if (!Number(&rx) || !Number(&ry) || !Number(&angle) || !Flag(&large) || !Flag(&sweep) || !point(&p))
                    return false;
                drawn = sink_.ArcTo(rx, ry, angle, large, sweep, p);
                previous_ = 'A';
                break;
            }
            default:
                Fail("bad path data near " + TokenAt(d_, i_));
                return false;
        }
        current_ = p;
        return drawn;
    }

    // Mirrors a control point through the current point: with the current point at (10, 0), a
    // control of (8, 3) gives (12, -3).
    Point Reflected(Point control) const { return {2 * current_.x - control.x, 2 * current_.y - control.y}; }

    void SkipSpace() {
        while (i_ < d_.size() && IsSpace(d_[i_])) ++i_;
    }

    // Eats the separators after the number too, so the next argument or letter is at i_ on return.
    bool Number(double* v) {
        SkipSpace();
        const std::size_t at = i_;
        if (at == d_.size()) return Fail("path data ends in the middle of a command").ok;
        if (ScanNumber(d_, i_, v) != Scan::Ok) return Fail("bad number " + TokenAt(d_, at) + " in path data").ok;
        SkipCommaSpace(d_, i_);
        return true;
    }

    // Takes a single character, so flags may be run together with what follows: "0110" is read as
    // flag 0, flag 1 and then the number 10.
    bool Flag(bool* v) {
        SkipSpace();
        if (i_ == d_.size()) return Fail("path data ends in the middle of a command").ok;
        if (d_[i_] != '0' && d_[i_] != '1') return Fail("bad arc flag " + TokenAt(d_, i_) + " in path data").ok;
        *v = d_[i_++] == '1';
        SkipCommaSpace(d_, i_);
        return true;
    }

    // Malformed at the current position.
    const PathDataResult& Fail(std::string message) {
        // The result is returned so that callers giving a bool can write Fail(...).ok, which is
        // false from here on.
        result_.ok = false;
        result_.error = std::move(message);
        result_.at = i_;
        result_.nonFinite = NonFiniteAt(d_, i_);
        return result_;
    }

    std::string_view d_;
    PathSink& sink_;
    std::size_t i_ = 0;
    Point current_, start_, lastCubic_, lastQuadratic_;
    char previous_ = 0;  // the last command drawn, upper case; Z after a close
    PathDataResult result_;
};

// Takes every command and draws nothing.
class NoSink final : public PathSink {
public:
    bool MoveTo(Point) override { return true; }
    bool LineTo(Point) override { return true; }
    bool CubicTo(Point, Point, Point) override { return true; }
    bool QuadraticTo(Point, Point) override { return true; }
    bool ArcTo(double, double, double, bool, bool, Point) override { return true; }
    void Close() override {}
};

}  // namespace

PathDataResult ReadPathData(std::string_view d, PathSink& sink) { return Grammar(d, sink).Read(); }

PathDataResult CheckPathData(std::string_view d) {
    // This sink never stops the reading, so the result is either ok or holds an error, and stopped
    // stays false.
    NoSink sink;
    return ReadPathData(d, sink);
}

}  // namespace emu::svg
