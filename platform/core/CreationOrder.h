#pragma once
// Lists of engine objects kept in creation order (instance ids grow with creation), for the
// systems that visit their members in that order.

#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
void InsertInCreationOrder(std::vector<T*>& _List, T& _Item)
{
    const auto at = std::lower_bound(_List.begin(), _List.end(), &_Item, [](const T* _A, const T* _B) { return _A->GetInstanceId() < _B->GetInstanceId(); });
    if (at == _List.end() || *at != &_Item) _List.insert(at, &_Item);
}

} // namespace Engine
