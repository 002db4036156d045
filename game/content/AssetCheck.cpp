/*
 * Reads the game's data files in one run and gathers what is wrong with them instead of stopping
 * at the first error. AddTo hooks a flag and a takeover into the program; when the flag was given,
 * the takeover calls Check, prints the findings and returns the exit code. Check starts a Runtime
 * and passes each file through Problems::Try, which turns exceptions and logged errors into
 * entries of one Report. CheckLevelList and CompileShaders come after the folders, because they
 * pass over files that fail to load and rely on those failures being reported already.
 */
#include "game/content/AssetCheck.h"
#include "game/autoplay/AutoplaySkill.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/data/PassiveObjectData.h"
#include "game/data/ToolData.h"
#include "game/flow/GameManager.h"
#include "game/object/PassiveManager.h"
#include "game/save/SaveManager.h"
#include "platform/app/DataDirectory.h"
#include "platform/app/ShaderCompileCheck.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace Game {

namespace {

// Shared by the two lambdas of AddTo: the flag's sets it, the takeover reads it. It is returned by
// reference so that it can be assigned.
bool& Asked()
{
    static bool asked = false;
    return asked;
}

// Collects the problems of one check run, each once (a file that fails fails again for every
// file that refers to it).
class Problems {
public:
    // Keeps a reference, so the report must be declared before this object and outlive it, as in
    // Check.
    explicit Problems(AssetCheck::Report& _Report) : m_Report(_Report) {}

    // The whole described line is the key. If two materials fail on the same shader file with the
    // same message, the line names the shader both times and is kept once; the same message about
    // two files stays as two problems. The first occurrence sets the order.
    void Add(AssetCheck::Problem _Problem)
    {
        const std::string line = AssetCheck::Describe(_Problem);
        if (m_Seen.insert(line).second) m_Report.problems.push_back(std::move(_Problem));
    }

    // Runs _Read for _File; a data error, an engine error or an error it logs is a problem.
    template <class Read>
    void Try(const std::string& _File, Read&& _Read)
    {
        // Counted before the read, so a file that fails is in the total as well.
        ++m_Report.filesRead;
        std::vector<std::string> logged;
        // An error that is logged but not thrown would otherwise pass unnoticed. The sink writes
        // to a local vector by reference, so it has to be removed before that vector goes.
        const int sink = Log::AddSink([&logged](LogLevel _Level, const std::string& _Line) {
            if (_Level == LogLevel::ERROR) logged.push_back(_Line);
        });
        try {
            _Read();
        } catch (const AssetError& error) {
            // The error's own file is used, which may be one that _File refers to. An EngineError
            // below is put down to _File with no field.
            Add({error.GetFile(), error.GetField(), Message(error)});
        } catch (const EngineError& error) {
            Add({_File, "", error.what()});
        }
        Log::RemoveSink(sink);
        for (const std::string& line : logged) Add({_File, "", line});
    }

private:
    // The message of an AssetError without the file and field it starts with.
    static std::string Message(const AssetError& _Error)
    {
        // Describe puts the file and field in front again, so leaving them here would print them
        // twice. For file "a" and field "m_Order", "a: m_Order: bad" becomes "bad"; a text that
        // does not start with the prefix is kept whole.
        std::string text = _Error.what();
        std::string prefix = _Error.GetFile() + ": ";
        if (!_Error.GetField().empty()) prefix += _Error.GetField() + ": ";
        return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
    }

    AssetCheck::Report& m_Report;
    std::set<std::string> m_Seen;
};

template <class T>
void ReadFolder(AssetDatabase& _Assets, Problems& _Problems, const std::string& _Folder, const std::function<void(const std::string&, const T&)>& _Check = {})
{
    for (const std::string& path : _Assets.ListFolder(_Folder)) {
        // The extra check runs inside Try along with the load, so what it throws or logs is
        // recorded like a failed read.
        _Problems.Try(path, [&] {
            const std::shared_ptr<T> asset = _Assets.Load<T>(path);
            if (_Check) _Check(path, *asset);
        });
    }
}

// What the level list as a whole must hold: the game plays the active levels by m_Order and,
// once all are played, cycles through them without the first five.
void CheckLevelList(AssetDatabase& _Assets, Problems& _Problems)
{
    std::vector<std::pair<std::string, std::shared_ptr<const LevelData>>> active;
    for (const std::string& path : _Assets.ListFolder("Levels")) {
        try {
            const std::shared_ptr<const LevelData> level = _Assets.Load<LevelData>(path);
            // Inactive levels are dropped here, so they may share an order with another level.
            if (level->m_Active) active.emplace_back(path, level);
        } catch (const EngineError&) {
            // Reported with the file itself.
        }
    }
    const int skipped = GameManager::c_WrapSkippedLevels;
    if (active.empty()) {
        _Problems.Add({"Levels", "m_Active", "no level is active: the game has nothing to play"});
        // Stops here so that an empty list gives one problem and not also the one about too few
        // levels.
        return;
    }
    // Equality fails too: with 5 skipped, 5 active levels leave nothing to cycle through, while 6
    // leave one.
    if (static_cast<int>(active.size()) <= skipped) {
        _Problems.Add({"Levels", "m_Active",
                       std::to_string(active.size()) + " active level" + (active.size() == 1 ? "" : "s") + ": once every level is played the game cycles through them without the first " +
                           std::to_string(skipped) + ", so it needs more than " + std::to_string(skipped)});
    }
    std::map<int32_t, std::string> orders;
    for (const auto& [path, level] : active) {
        // emplace keeps the entry already there, so where names the first level with that order.
        // If a, b and c all have order 3, b and c are each reported against a.
        const auto [where, added] = orders.emplace(level->m_Order, path);
        if (!added) {
            _Problems.Add({path, "m_Order", std::to_string(level->m_Order) + " is also the order of " + where->second +
                                                ": which of the two plays first is left to chance"});
        }
    }
}

void CompileShaders(AssetDatabase& _Assets, AssetCheck::Report& _Report, Problems& _Problems)
{
    std::vector<std::shared_ptr<const Shader>> shaders;
    for (const std::string& path : _Assets.ListFolder("Shaders")) {
        try {
            shaders.push_back(_Assets.Load<Shader>(path));
        } catch (const EngineError&) {
            // Reported when the folder was read.
        }
    }
    std::string why;
    const auto problems = CompileShadersOffscreen(shaders, &why);
    // No result means that compiling could not be tried. That goes into the summary and not the
    // problems, so it does not change the exit code; an empty list of problems means the shaders
    // compiled.
    if (!problems) {
        _Report.shadersNotCompiled = why;
        return;
    }
    for (const ShaderCompileProblem& problem : *problems) _Problems.Add({problem.file, "", problem.message});
}

} // namespace

// Problems::Add compares these lines to find duplicates, so leaving a part out here would also
// merge problems that differ in that part.
std::string AssetCheck::Describe(const Problem& _Problem)
{
    std::string line = _Problem.file;
    if (!_Problem.field.empty()) line += ": " + _Problem.field;
    return line + ": " + _Problem.message;
}

AssetCheck::Report AssetCheck::Check(const CommandLine& _Options, bool _CompileShaders)
{
    Report report;
    Problems problems(report);
    // Declared before the runtime, so it is destroyed after it: the folder exists for as long as
    // the runtime may write there. The run thereby keeps its data apart from a player's saves.
    const ScratchDirectory data;
    Runtime::Settings settings;
    settings.assetsDirectory = _Options.assetsDirectory;
    settings.dataDirectory = data.Path();
    settings.screenWidth = _Options.width;
    settings.screenHeight = _Options.height;
    settings.preferenceKeys = SaveManager::SavedKeys();
    settings.recordServices = false;
    Runtime runtime(settings);
    AssetDatabase& assets = runtime.GetAssets();

    // The records, each with the checks of its type (a level's run those of every folder).
    ReadFolder<LevelData>(assets, problems, "Levels");
    ReadFolder<MetalData>(assets, problems, "Metals");
    ReadFolder<ToolData>(assets, problems, "Tools");
    // Passive objects no level lists yet are checked as a level would check them.
    ReadFolder<PassiveObjectData>(assets, problems, "PassiveObjects", [&assets](const std::string& _Path, const PassiveObjectData& _Passive) {
        // The context is built on the passive object's own path, as there is no level here to
        // check it for.
        PassiveManager::CheckPassiveObject(LoadContext(assets, _Path), "m_Models", _Passive);
    });
    ReadFolder<AutoplaySkill>(assets, problems, "Autoplay");
    // What the objects are drawn with, then the objects and the scenes made of them.
    ReadFolder<Sprite>(assets, problems, "Pictures");
    ReadFolder<Font>(assets, problems, "Fonts");
    ReadFolder<Mesh>(assets, problems, "Meshes");
    ReadFolder<Shader>(assets, problems, "Shaders");
    ReadFolder<Material>(assets, problems, "Materials");
    // Templates and scenes have loading calls of their own, so they cannot go through ReadFolder
    // but still pass through Try.
    for (const std::string& path : assets.ListFolder("Templates")) {
        problems.Try(path, [&] { assets.LoadTemplate(path); });
    }
    for (size_t i = 0; i < runtime.GetSceneList().size(); ++i) {
        problems.Try(runtime.GetSceneList()[i], [&] { runtime.LoadScene(static_cast<int>(i)); });
    }
    CheckLevelList(assets, problems);
    if (_CompileShaders) CompileShaders(assets, report, problems);
    return report;
}

void AssetCheck::AddTo(AppHooks& _Hooks)
{
    _Hooks.flags.push_back({"--check-assets", "read every data file of the assets folder and check what the levels assume; one line per problem",
                            [] { Asked() = true; }});
    // The previous takeover is copied before the member is overwritten, and captured by value
    // because this local ends with AddTo. Without the flag the call goes on to it, or gives no
    // exit code if there was none.
    const auto next = _Hooks.takeOver;
    _Hooks.takeOver = [next](const CommandLine& _Options) -> std::optional<int> {
        if (!Asked()) return next ? next(_Options) : std::nullopt;
        // What the scenes say as they load is noise here: only the problems.
        Log::SetConsoleLevel(LogLevel::WARNING);
        const Report report = Check(_Options, !_Options.headless);
        for (const Problem& problem : report.problems) std::printf("%s\n", Describe(problem).c_str());
        // A reason for not compiling is shown first. With --headless compiling is never tried, so
        // that reason is empty and the text names the option instead.
        std::printf("check-assets: %zu files read from %s, %zu problem%s%s\n", report.filesRead, _Options.assetsDirectory.string().c_str(),
                    report.problems.size(), report.problems.size() == 1 ? "" : "s",
                    report.shadersNotCompiled.empty() ? (_Options.headless ? "; shaders not compiled (--headless)" : "; shaders compiled offscreen")
                                                      : ("; shaders not compiled: " + report.shadersNotCompiled).c_str());
        // Gives 1 for one problem or many, so a script can test the result without reading the
        // output.
        return report.problems.empty() ? 0 : 1;
    };
}

} // namespace Game
