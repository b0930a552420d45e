// Pieces of C++20 that the libc++ of Debian's emscripten (3.1.6) lacks, put in front of every
// source of the page's build; a newer library has them and this adds nothing.
#pragma once

#include <memory>
#include <type_traits>

#ifndef __cpp_lib_smart_ptr_for_overwrite
namespace std
{
template <class T>
requires is_unbounded_array_v<T> unique_ptr<T> make_unique_for_overwrite(size_t n)
{
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
template <class T>
requires(!is_array_v<T>) unique_ptr<T> make_unique_for_overwrite()
{
    return unique_ptr<T>(new T);
}
} // namespace std
#endif
