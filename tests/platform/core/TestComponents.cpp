/*
 * Supplies the recorder's field names for data files, its shared journal and the sequences that
 * tests start on it.
 */
#include "tests/platform/core/TestComponents.h"
#include "platform/assets/Fields.h"

namespace TestSupport {

FORGE_DEFINE_TYPE(Recorder)

void Recorder::DeclareFields(Engine::Fields<Recorder>& _Fields)
{
    // These strings are the keys used in the JSON files. The onUpdate callback is not among them,
    // so it can be set from code only.
    _Fields.Add("m_Label", &Recorder::m_Label);
    _Fields.Add("m_Speed", &Recorder::m_Speed);
    _Fields.Add("m_Target", &Recorder::m_Target);
    _Fields.Add("m_Peer", &Recorder::m_Peer);
    _Fields.Add("m_Points", &Recorder::m_Points);
}

std::vector<std::string>& Recorder::Journal()
{
    // Created on first use and shared by all recorders, so it keeps its entries until a test
    // clears it.
    static std::vector<std::string> journal;
    return journal;
}

Engine::Sequence Recorder::Steps(int _Count)
{
    for (int i = 0; i < _Count; ++i) {
        Note("step" + std::to_string(i));
        co_await Engine::NextFrame();
    }
    Note("done");
}

Engine::Sequence Recorder::WaitThenNote(float _Seconds)
{
    Note("waiting");
    co_await Engine::WaitSeconds{_Seconds};
    Note("waited");
}

Engine::Sequence Recorder::UntilThenNote(std::function<bool()> _Condition)
{
    co_await Engine::WaitUntil{std::move(_Condition)};
    Note("condition");
}

Engine::Sequence Recorder::ParentOf(int _ChildSteps)
{
    Note("parent.begin");
    co_await Steps(_ChildSteps);
    Note("parent.end");
}

Engine::Sequence Recorder::DrawnFrames(int _Count)
{
    for (int i = 0; i < _Count; ++i) {
        // The wait comes before the note, so starting this sequence writes nothing yet.
        co_await Engine::EndOfFrame();
        Note("drawn" + std::to_string(i));
    }
}

void RegisterTestTypes() { Engine::TypeRegistry::Register<Recorder>(); }

} // namespace TestSupport
