/*
 * Makes a temporary folder holding a copy of the built module and the map text, loads the copy
 * with dlopen and gets an instance from VSTPluginMain, then opens it and sets the rate, block size
 * and mains before any test call. Tests push MIDI and SysEx through effProcessEvents, set and read
 * parameters, and run double-precision blocks. Whatever the instance sends back through the static
 * callback lands in mReturned and mAutomated until ClearReports. The callback reaches its host
 * only through gHost, which is why one host runs at a time; teardown closes the instance, unloads
 * the copy and deletes the folder.
 */
#include "ModuleCopyHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace
{
// The instance calls the host while it is being created, before the host could tell it who it
// is; tests run one host at a time.
ModuleCopyHost* gHost = nullptr;
constexpr int kInputs = 2;
constexpr int kOutputs = 8;
constexpr char kMapFileName[] = "SovelMidiMap.ini";
} // namespace

ModuleCopyHost::ModuleCopyHost(const std::string& mapText)
{
    namespace fs = std::filesystem;
    // mkdtemp fills in the trailing XXXXXX in place, so the string's own buffer is handed over;
    // mFolder is only set once the folder exists, so a failure here leaves the destructor nothing
    // to delete.
    std::string folder = (fs::temp_directory_path() / "sovel-midi-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    mFolder = folder;
    const fs::path module = fs::path(SOVEL_MODULE_PATH);
    const fs::path copy = fs::path(mFolder) / module.filename();
    // This overload of copy_file throws when the copy fails instead of returning an error.
    fs::copy_file(module, copy);
    std::ofstream(fs::path(mFolder) / kMapFileName, std::ios::binary) << mapText;

    // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here; RTLD_LOCAL
    // keeps the copy's symbols out of later lookups.
    mModule = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mModule == nullptr)
    {
        ADD_FAILURE() << dlerror();
        return;
    }
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<Entry>(dlsym(mModule, "VSTPluginMain"));
    if (entry == nullptr)
    {
        ADD_FAILURE() << "no VSTPluginMain";
        return;
    }
    // Set before entry() runs, for the reason given at gHost.
    gHost = this;
    mEffect = entry(&ModuleCopyHost::Callback);
    if (mEffect == nullptr)
    {
        ADD_FAILURE() << "no instance";
        return;
    }
    // Brings the instance to running state in order: open, sample rate, block size, then mains on;
    // ClearReports then drops whatever it reported during startup, so tests see only their own
    // reports.
    mEffect->dispatcher(mEffect, effOpen, 0, 0, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    mEffect->dispatcher(mEffect, effSetBlockSize, 0, kBlockFrames, nullptr, 0.0f);
    mEffect->dispatcher(mEffect, effMainsChanged, 0, 1, nullptr, 0.0f);
    ClearReports();
}

// effClose runs before dlclose because the instance's code lives in the loaded copy; gHost is
// cleared only while it still points at this host.
ModuleCopyHost::~ModuleCopyHost()
{
    if (mEffect != nullptr)
    {
        mEffect->dispatcher(mEffect, effClose, 0, 0, nullptr, 0.0f);
    }
    if (mModule != nullptr)
    {
        dlclose(mModule);
    }
    if (gHost == this)
    {
        gHost = nullptr;
    }
    if (!mFolder.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
}

// Version is answered even with no host set; every other opcode needs gHost. Automation reports
// keep index and value; returned events keep type and frame offset, plus the three data bytes for
// MIDI events, and 1 reports them handled.
intptr_t ModuleCopyHost::Callback(AEffect*, int32_t opcode, int32_t index, intptr_t, void* ptr,
                                  float opt)
{
    if (opcode == audioMasterVersion)
    {
        return kVstVersion;
    }
    if (gHost == nullptr)
    {
        return 0;
    }
    if (opcode == audioMasterAutomate)
    {
        gHost->mAutomated.emplace_back(index, opt);
    }
    else if (opcode == audioMasterProcessEvents && ptr != nullptr)
    {
        const auto* events = static_cast<const VstEvents*>(ptr);
        for (int32_t i = 0; i < events->numEvents; ++i)
        {
            const VstEvent* event = events->events[i];
            ReturnedEvent returned{event->type, event->deltaFrames, {0, 0, 0}};
            if (event->type == kVstMidiType)
            {
                const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
                for (int b = 0; b < 3; ++b)
                {
                    returned.midiData[b] = static_cast<uint8_t>(midi->midiData[b]);
                }
            }
            gHost->mReturned.push_back(returned);
        }
        return 1;
    }
    return 0;
}

void ModuleCopyHost::SendEvent(VstEvent* event)
{
    // Value-initialised so every field is zero except the one event placed in slot 0.
    VstEvents events{};
    events.numEvents = 1;
    events.events[0] = event;
    mEffect->dispatcher(mEffect, effProcessEvents, 0, 0, &events, 0.0f);
}

void ModuleCopyHost::Midi(uint8_t status, uint8_t data1, uint8_t data2, int32_t deltaFrames)
{
    // midiData is declared as char, so status and data bytes above 127 are cast into it.
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    SendEvent(reinterpret_cast<VstEvent*>(&event));
}

void ModuleCopyHost::SysEx(int32_t deltaFrames)
{
    // A four-byte dump framed by the SysEx start and end bytes; it lives on the stack only for the
    // dispatch below.
    char dump[] = {'\xF0', 0x7D, 0x01, '\xF7'};
    VstMidiSysexEvent event{};
    event.type = kVstSysExType;
    event.byteSize = sizeof event;
    event.deltaFrames = deltaFrames;
    event.dumpBytes = sizeof dump;
    event.sysexDump = dump;
    SendEvent(reinterpret_cast<VstEvent*>(&event));
}

void ModuleCopyHost::Set(int index, float normalized)
{
    mEffect->setParameter(mEffect, index, normalized);
}

float ModuleCopyHost::Value(int index)
{
    return mEffect->getParameter(mEffect, index);
}

double ModuleCopyHost::Process(int blocks, double input)
{
    // Both inputs share one buffer; the output buffers are reused for every block, and the peak is
    // taken after each call so that every block counts, measured on the first two outputs only.
    std::vector<double> in(kBlockFrames, input);
    std::vector<std::vector<double>> out(kOutputs, std::vector<double>(kBlockFrames, 0.0));
    double* inputs[kInputs] = {in.data(), in.data()};
    double* outputs[kOutputs];
    for (int c = 0; c < kOutputs; ++c)
    {
        outputs[c] = out[c].data();
    }
    double peak = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        mEffect->processDoubleReplacing(mEffect, inputs, outputs, kBlockFrames);
        for (int c = 0; c < 2; ++c)
        {
            for (double sample : out[c])
            {
                peak = std::max(peak, std::fabs(sample));
            }
        }
    }
    return peak;
}

void ModuleCopyHost::ClearReports()
{
    mReturned.clear();
    mAutomated.clear();
}
