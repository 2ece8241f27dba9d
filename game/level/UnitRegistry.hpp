#pragma once
// One registry of the level controller: the kingdom's living units of a kind (or its free
// villagers), in order of registration. Entries are weak handles, so the registry never hands out
// a unit whose object is gone: iteration, counting and indexing skip such an entry, and Prune drops
// it with a logged line. A removal somebody missed therefore costs a log line, never freed memory.
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Log.hpp"

namespace game {

template <class T>
class UnitRegistry {
public:
    explicit UnitRegistry(const char* name) : m_name(name) {}

    // Walks the living entries; safe against entries added or removed meanwhile (by index, with the
    // size read again at every step), though a removal during the walk may skip the next entry.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        Iterator() = default;
        Iterator(const UnitRegistry* r, size_t i) : m_r(r), m_i(i) { Settle(); }
        T* operator*() const { return m_r->m_units[m_i].Get(); }
        Iterator& operator++() {
            ++m_i;
            Settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return Done() == o.Done() && (Done() || m_i == o.m_i); }

    private:
        bool Done() const { return !m_r || m_i >= m_r->m_units.size(); }
        void Settle() {
            while (!Done() && !m_r->m_units[m_i].Get()) ++m_i;
        }
        const UnitRegistry* m_r = nullptr;
        size_t m_i = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, m_units.size()}; }

    // Lists `unit` once; a unit already listed keeps its place.
    void Add(T& unit) {
        Prune();
        if (!Contains(&unit)) m_units.push_back(unit.Object().HandleOf(unit));
    }
    // Takes `unit` off; false when it was not listed.
    bool Remove(const T* unit) {
        Prune();
        for (size_t i = 0; i < m_units.size(); ++i)
            if (unit && m_units[i].Get() == unit) {
                m_units.erase(m_units.begin() + std::ptrdiff_t(i));
                return true;
            }
        return false;
    }
    bool Contains(const T* unit) const {
        if (!unit) return false;
        for (T* u : *this)
            if (u == unit) return true;
        return false;
    }
    size_t size() const { return size_t(std::distance(begin(), end())); }
    bool empty() const { return begin() == end(); }
    // The i-th living entry; null past the end.
    T* operator[](size_t i) const {
        for (T* u : *this)
            if (i-- == 0) return u;
        return nullptr;
    }
    T* front() const { return (*this)[0]; }
    // A copy of the living entries, for loops whose calls may change the registry.
    std::vector<T*> Living() const { return std::vector<T*>(begin(), end()); }
    void Clear() { m_units.clear(); }

    // Drops the entries whose object is gone, with a warning each: their removal was missed.
    int Prune() {
        int dropped = 0;
        for (size_t i = 0; i < m_units.size();) {
            if (m_units[i].Get()) {
                ++i;
                continue;
            }
            m_units.erase(m_units.begin() + std::ptrdiff_t(i));
            ++dropped;
            engine::LogWarning(std::string("unit registry ") + m_name +
                               ": dropped a unit that was removed while still listed");
        }
        return dropped;
    }

private:
    const char* m_name;
    std::vector<engine::Handle<T>> m_units;
};

}  // namespace game
