#pragma once
// The owning object list of the fiscal document models and the holder of a group that a
// setter may replace. Both copy deeply: copying a tree never leaves two owners of one object,
// and an item removed or replaced is freed at once.
#include "core/Exceptions.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace zunfo {

// An index outside the list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// Gives a value class the model's Assign: a copy of every field, groups and lists deep.
template <class T>
class TZOReAssignable {
public:
    void Assign(const T& Source) {
        T& self = static_cast<T&>(*this);
        if (&self != &Source) self = Source;
    }
};

template <class T>
class TZOReObjectList {
public:
    TZOReObjectList() = default;
    TZOReObjectList(const TZOReObjectList& o) { CopiarDe(o); }
    TZOReObjectList(TZOReObjectList&&) noexcept = default;
    TZOReObjectList& operator=(const TZOReObjectList& o) {
        if (this != &o) {
            TZOReObjectList copia(o);
            FItens.swap(copia.FItens);
        }
        return *this;
    }
    TZOReObjectList& operator=(TZOReObjectList&&) noexcept = default;
    ~TZOReObjectList() = default;

    int Count() const { return static_cast<int>(FItens.size()); }
    bool IsEmpty() const { return FItens.empty(); }

    T& New() {
        FItens.push_back(std::make_unique<T>());
        return *FItens.back();
    }
    T& Add() { return New(); }

    T& GetItem(int Index) { return *FItens[Verificar(Index, Count())]; }
    const T& GetItem(int Index) const { return *FItens[Verificar(Index, Count())]; }
    T& Items(int Index) { return GetItem(Index); }
    const T& Items(int Index) const { return GetItem(Index); }
    T& operator[](int Index) { return GetItem(Index); }
    const T& operator[](int Index) const { return GetItem(Index); }

    // The list takes the item over and frees the one it replaces; no item stands for a new one.
    T& SetItem(int Index, std::unique_ptr<T> Value) {
        auto& lugar = FItens[Verificar(Index, Count())];
        lugar = Value ? std::move(Value) : std::make_unique<T>();
        return *lugar;
    }
    // Index 0..Count; the list takes the item over.
    T& Insert(int Index, std::unique_ptr<T> Value) {
        const auto pos = Verificar(Index, Count() + 1);
        auto it = FItens.insert(FItens.begin() + static_cast<std::ptrdiff_t>(pos),
                                Value ? std::move(Value) : std::make_unique<T>());
        return **it;
    }
    void Delete(int Index) { FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(Verificar(Index, Count()))); }
    void Clear() { FItens.clear(); }

    // Clear, then a copy of every item of Source in order.
    void Assign(const TZOReObjectList& Source) { *this = Source; }

    template <class V, class P>
    class Iterador {
    public:
        explicit Iterador(P p) : FP(p) {}
        V& operator*() const { return **FP; }
        V* operator->() const { return FP->get(); }
        Iterador& operator++() {
            ++FP;
            return *this;
        }
        bool operator==(const Iterador& o) const { return FP == o.FP; }

    private:
        P FP;
    };
    using iterator = Iterador<T, typename std::vector<std::unique_ptr<T>>::iterator>;
    using const_iterator = Iterador<const T, typename std::vector<std::unique_ptr<T>>::const_iterator>;
    iterator begin() { return iterator(FItens.begin()); }
    iterator end() { return iterator(FItens.end()); }
    const_iterator begin() const { return const_iterator(FItens.cbegin()); }
    const_iterator end() const { return const_iterator(FItens.cend()); }

private:
    static std::size_t Verificar(int Index, int limite) {
        if (Index < 0 || Index >= limite) throw EListError(QStringLiteral("Índice fora da lista (%1)").arg(Index));
        return static_cast<std::size_t>(Index);
    }
    void CopiarDe(const TZOReObjectList& o) {
        FItens.reserve(o.FItens.size());
        for (const auto& item : o.FItens) FItens.push_back(std::make_unique<T>(*item));
    }

    std::vector<std::unique_ptr<T>> FItens;
};

// A group or list that its owner creates and that a taking-over setter replaces by another
// object: the holder then owns the new one and frees the old. Copying copies the content into
// the object already held, so an Assign keeps each tree's own objects.
template <class T>
class TZOReOwned {
public:
    TZOReOwned() : FObjeto(std::make_unique<T>()) {}
    TZOReOwned(const TZOReOwned& o) : FObjeto(std::make_unique<T>(*o.FObjeto)) {}
    TZOReOwned& operator=(const TZOReOwned& o) {
        if (this != &o) *FObjeto = *o.FObjeto;
        return *this;
    }
    ~TZOReOwned() = default;

    // Takes `Value` over; no object stands for a new empty one, so the holder is never empty.
    void Set(std::unique_ptr<T> Value) { FObjeto = Value ? std::move(Value) : std::make_unique<T>(); }

    T& operator*() { return *FObjeto; }
    const T& operator*() const { return *FObjeto; }
    T* operator->() { return FObjeto.get(); }
    const T* operator->() const { return FObjeto.get(); }
    T* get() { return FObjeto.get(); }
    const T* get() const { return FObjeto.get(); }

private:
    std::unique_ptr<T> FObjeto;
};

}  // namespace zunfo
