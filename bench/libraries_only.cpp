// Loads the host's shared libraries and exits from main at once. The host's own main is linked in
// (compiled under another name) but never called, so the dynamic loader maps and relocates just
// what it does for zidede-host: a start of the host before any of its own code runs.
namespace {

// Never the count of a started program's arguments, which holds at least its name.
constexpr int kNoArguments = 0;

}  // namespace

int ZidedeHostMain(int argc, char** argv);

int main(int argc, char** argv) { return argc == kNoArguments ? ZidedeHostMain(argc, argv) : 0; }
