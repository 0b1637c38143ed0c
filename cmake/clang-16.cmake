# The project's compiler: clang 16 and lld 16 from Debian 12, with libstdc++ (so Qt, QCoro and
# the other Debian libraries link as they are). The top-level CMakeLists.txt selects this file
# unless CC/CXX, CMAKE_CXX_COMPILER or another toolchain file says otherwise.
set(CMAKE_C_COMPILER clang-16)
set(CMAKE_CXX_COMPILER clang++-16)
