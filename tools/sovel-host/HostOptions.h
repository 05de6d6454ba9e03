// The command line of sovel-host, parsed into one record. See Usage() for the options.
#pragma once

#include "EditorWindow.h"
#include "HostIdentity.h"

#include <string>
#include <vector>

struct HostOptions
{
    std::string command; // info, render, editor
    std::string pluginPath;
    HostIdentity identity;
    bool timeInfo = true;
    bool transportPlaying = true;
    double tempo = 120.0;
    int numerator = 4;
    int denominator = 4;
    double startBars = 0.0;
    double loopStartBars = 0.0;
    double loopEndBars = 0.0; // no loop unless after loopStartBars

    std::string inputPath;
    std::string signal = "sine";
    double seconds = -1.0; // -1: the input file's length, or the command's default
    double tailSeconds = 0.0;
    double sampleRate = 0.0; // 0: the input file's rate, else 44100
    int blockSize = 512;
    bool doublePrecision = false;
    int inputs = -1;
    int outputs = -1;
    std::string scriptPath;
    std::string outPrefix = "out";
    bool pictures = false;
    std::string midiOutPath;
    std::string automationOutPath;

    std::string screenshotPath;
    std::vector<EditorGesture> gestures;
    bool editorAudio = false;

    // False with a message for the user on any unknown or malformed option.
    bool Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};
