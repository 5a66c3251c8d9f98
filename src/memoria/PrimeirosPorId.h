#pragma once

#include <algorithm>

// Keeps in `lista` the `quantos` items of smallest id seen so far, in no order: a listing of
// the first rows costs the same memory however many rows go by.
template <class Lista, class Item> void guardaPrimeirosPorId(Lista &lista, Item item, int quantos)
{
    if (quantos <= 0)
        return;
    if (lista.size() < decltype(lista.size())(quantos)) {
        lista.push_back(std::move(item));
        return;
    }
    auto ultimo = std::max_element(
        lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    if (item.id < ultimo->id)
        *ultimo = std::move(item);
}
