#pragma once

#include "packages/custom/EngineNames.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace CustomPackages {

// Small in-place list helpers. A missing list (null) or an index past the end is a programming
// slip the helpers tolerate: they write one error line to the development log and leave the
// list as it was.
class ExtensionMethodsList {
public:
    // Trades the two elements. Only the upper bound is checked against the count; a negative
    // index (here and in SwapRange) is a caller's fault and throws std::out_of_range.
    template <class T>
    static void Swap(std::vector<T>* _List, int _FirstIndex, int _SecondIndex)
    {
        if (_List == nullptr) {
            Log::Error("Can't swap indexes, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        if (_FirstIndex < count && _SecondIndex < count) {
            CheckNotNegative(std::min(_FirstIndex, _SecondIndex));
            std::swap((*_List)[static_cast<size_t>(_FirstIndex)], (*_List)[static_cast<size_t>(_SecondIndex)]);
            return;
        }
        Log::Error("Can't swap indexes, the list is out of range : " + std::to_string(std::max(_FirstIndex, _SecondIndex)) +
                   " > " + std::to_string(count));
    }

    // For every position in order, swaps its element with one at a uniformly drawn position of
    // the whole list (the engine's random source). Not Fisher-Yates: the level's pour order
    // depends on this exact sequence of draws.
    template <class T>
    static void Shuffle(std::vector<T>* _List)
    {
        if (_List == nullptr) {
            Log::Error("Can't shuffle, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        for (int i = 0; i < count; ++i) {
            Swap(_List, i, Random::Range(0, count));
        }
    }

    // Rotates the list: a positive offset moves the last _Offset elements, in order, to the
    // front; a negative one moves the first |_Offset| elements to the end.
    template <class T>
    static void Shift(std::vector<T>* _List, int _Offset)
    {
        if (_List == nullptr) {
            Log::Error("Can't shift, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        if (std::abs(_Offset) >= count) {
            Log::Error("Can't shift, the list does not have enough elements");
            return;
        }
        const auto middle = _Offset >= 0 ? _List->end() - _Offset : _List->begin() - _Offset;
        std::rotate(_List->begin(), middle, _List->end());
    }

    // The inclusive ranges [_BaseFirstIndex, _BaseSecondIndex] and [_DestFirstIndex,
    // _DestSecondIndex] trade places; they may differ in length, and the elements between them
    // keep their order. Each range may be given with its ends in either order. Overlapping
    // ranges cannot trade places: that logs an error and changes nothing.
    template <class T>
    static void SwapRange(std::vector<T>* _List, int _BaseFirstIndex, int _BaseSecondIndex, int _DestFirstIndex,
                          int _DestSecondIndex)
    {
        if (_List == nullptr) {
            Log::Error("Can't swap index range, the list is null");
            return;
        }
        const int count = static_cast<int>(_List->size());
        const int largest = std::max({_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex});
        if (largest >= count) {
            Log::Error("Can't swap index range, the list is out of range : " + std::to_string(largest) + " > " +
                       std::to_string(count));
            return;
        }
        CheckNotNegative(std::min({_BaseFirstIndex, _BaseSecondIndex, _DestFirstIndex, _DestSecondIndex}));
        int firstBegin = std::min(_BaseFirstIndex, _BaseSecondIndex);
        int firstEnd = std::max(_BaseFirstIndex, _BaseSecondIndex) + 1;
        int secondBegin = std::min(_DestFirstIndex, _DestSecondIndex);
        int secondEnd = std::max(_DestFirstIndex, _DestSecondIndex) + 1;
        if (secondBegin < firstBegin) {
            std::swap(firstBegin, secondBegin);
            std::swap(firstEnd, secondEnd);
        }
        if (secondBegin < firstEnd) {
            Log::Error("Can't swap index range, the ranges overlap");
            return;
        }
        // [first][middle][second] -> [second][first][middle] -> [second][middle][first].
        const auto begin = _List->begin() + firstBegin;
        const auto end = _List->begin() + secondEnd;
        std::rotate(begin, _List->begin() + secondBegin, end);
        const auto afterSecond = begin + (secondEnd - secondBegin);
        std::rotate(afterSecond, afterSecond + (firstEnd - firstBegin), end);
    }

private:
    static void CheckNotNegative(int _Index)
    {
        if (_Index < 0) {
            throw std::out_of_range("list index " + std::to_string(_Index) + " is negative");
        }
    }
};

} // namespace CustomPackages
