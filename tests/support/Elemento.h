// An item a test reads from a grid, list or header: the item itself or, when
// the window has none there, a blank stand-in and a failure of the case, so
// that a missing row fails that case and does not crash the whole program.
#pragma once
#include <memory>

#include <gtest/gtest.h>

template <class T>
T* Esiste(T* elemento, const char* file = __builtin_FILE(), int riga = __builtin_LINE()) {
    if (elemento) return elemento;
    ADD_FAILURE_AT(file, riga) << "no item there";
    static std::unique_ptr<T> vuoto;
    vuoto = std::make_unique<T>();
    return vuoto.get();
}
