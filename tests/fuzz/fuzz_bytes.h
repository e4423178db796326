// Turns a fuzzer's input into values: operations from the front, random draws from
// the back, so a long run of draws never eats the operations that follow it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace nebulor::fuzz {

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), front_(0), back_(size) {}

    bool Empty() const { return front_ >= back_; }

    // The next bytes from the front as a T of any bit pattern; zeros once they run out.
    template <typename T>
    T Front() {
        unsigned char raw[sizeof(T)]{};
        for (unsigned char& byte : raw) byte = front_ < back_ ? data_[front_++] : 0;
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    // The next bytes from the back, the same way.
    template <typename T>
    T Back() {
        unsigned char raw[sizeof(T)]{};
        for (unsigned char& byte : raw) byte = back_ > front_ ? data_[--back_] : 0;
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t front_;
    std::size_t back_;
};

// A broken property: says which and stops the run, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace nebulor::fuzz

#define FUZZ_CHECK(condition, what)                    \
    do {                                               \
        if (!(condition)) ::nebulor::fuzz::Fail(what); \
    } while (false)
