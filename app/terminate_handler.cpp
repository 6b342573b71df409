// What ends the program when an exception escapes: abort(), as libstdc++'s
// default handler does after it has written the exception's type to stderr.
// A windowed program has no console for that line, and the default handler
// links libstdc++'s name demangler and a printf (some 60 KB of the exe) to
// write it. libstdc++ names its default handler __verbose_terminate_handler
// (<exception>); defining it here keeps the library's out of a static link.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {  // NOLINT(bugprone-reserved-identifier): libstdc++'s own name

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name libstdc++ calls
void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
