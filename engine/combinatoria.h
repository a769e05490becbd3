// Sorting and enumeration over indices: a Shell sort driven by callbacks, the
// next k-subset of 0..n-1, factorials and numbered permutations.
//
// OrdenaShell performs exactly the sequence of comparisons and exchanges
// given below, so equal items end in a reproducible (not stable) order; it
// allocates nothing and touches the items only through its callbacks.
// Permutacion always writes a permutation of 0..n-1, whatever k is.
#pragma once

#include <cstdint>
#include <functional>

// compara(a, b) > 0 when item a must come after item b; intercambia(a, b)
// swaps them. Indices are 0-based; n <= 1 calls neither callback.
void OrdenaShell(int n, const std::function<int(int, int)>& compara,
                 const std::function<void(int, int)>& intercambia);

// Advances the increasing tuple t[0..k-1] to the next k-subset of 0..n-1 in
// colex order and returns n - (the element it incremented); 0 means the last
// subset has been passed. Starting from 0, 1, .., k-1 it visits them all.
// k < 1 changes nothing and returns 0.
int SiguienteCombinacion(unsigned char* t, int n, int k);

// n! in 32 bits: 1 for n <= 1; from 13! on the value wraps modulo 2^32.
std::uint32_t Factorial(int n);

inline constexpr int kMaxElementosPermutacion = 19;

// Writes into out[0..n-1] permutation number k of 0..n-1 (1 <= n <= 19);
// k counts modulo n!. n outside 1..19 writes nothing.
void Permutacion(int n, std::uint32_t k, unsigned char* out);
