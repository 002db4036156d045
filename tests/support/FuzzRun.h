#pragma once
// How long a fuzz test runs: a short fixed number of cases in every test run, or as many as
// FORGE_FUZZ_SECONDS allows when run by hand. FORGE_FUZZ_SEED picks the seed.

#include <chrono>
#include <cstdlib>
#include <random>

namespace TestSupport {

class FuzzRun {
public:
    FuzzRun(unsigned _Seed, long _Cases) : m_Cases(_Cases)
    {
        const char* seconds = std::getenv("FORGE_FUZZ_SECONDS");
        const char* seed = std::getenv("FORGE_FUZZ_SEED");
        m_Seconds = seconds ? std::atof(seconds) : 0.0;
        m_Random.seed(seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : _Seed);
    }

    std::mt19937& Random() { return m_Random; }

    // Whether case _Case (counted from 0) is run.
    bool More(long _Case) const
    {
        if (m_Seconds > 0.0) return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count() < m_Seconds;
        return _Case < m_Cases;
    }

private:
    long m_Cases;
    double m_Seconds = 0.0;
    std::mt19937 m_Random;
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
};

} // namespace TestSupport
