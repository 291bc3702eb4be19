#include "QelIdentifyGPU.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace {

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::int32_t vendorOf(const std::string& vendor)
{
    struct SRule {
        const char* part;
        std::int32_t id;
    };
    // In this order: the first rule that matches wins.
    const SRule before[]
        = { { "Qualcomm", QelVendorQualcomm }, { "ARM", QelVendorARM }, { "Imagination", QelVendorImagination } };
    const SRule after[] = { { "ATI", QelVendorAMD }, { "AMD", QelVendorAMD }, { "Intel", QelVendorIntel },
        { "Vivante", QelVendorVivante }, { "Broadcom", QelVendorBroadcom } };
    for (const SRule& rule : before) {
        if (contains(vendor, rule.part))
            return rule.id;
    }
    if (vendor.rfind("NVIDIA", 0) == 0)
        return QelVendorNVIDIA;
    for (const SRule& rule : after) {
        if (contains(vendor, rule.part))
            return rule.id;
    }
    return QelVendorUnknown;
}

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + ' ') {
        if (c != ' ' && c != '-') {
            word += c;
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
    }
    return words;
}

bool same(const std::string& word, const char* expected)
{
    return strcasecmp(word.c_str(), expected) == 0;
}

bool onlyDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t numberOf(const std::string& digits)
{
    return std::int32_t(std::strtol(digits.c_str(), nullptr, 10));
}

// A capital letter followed only by digits, as in "T760" or "G76".
bool letterAndDigits(const std::string& word, char letter)
{
    return word.size() > 1 && word[0] == letter && onlyDigits(word.substr(1));
}

bool wordEndsWith(const std::string& word, const char* suffix)
{
    const std::size_t length = std::char_traits<char>::length(suffix);
    return word.size() >= length && same(word.substr(word.size() - length), suffix);
}

void setModel(SQelGpuIdentity& gpu, std::int32_t model, std::int32_t number = 0)
{
    gpu.rendererModel = model;
    gpu.modelNumber = number;
}

void identifyAdreno(const std::vector<std::string>& w, SQelGpuIdentity& gpu)
{
    gpu.rendererFamily = QelFamilyAdreno;
    if (w.size() < 2)
        return;
    if (!same(w[1], "(TM)") && onlyDigits(w[1]))
        setModel(gpu, QelModelAdreno, numberOf(w[1]));
    else if (same(w[1], "(TM)") && w.size() == 3 && onlyDigits(w[2]))
        setModel(gpu, QelModelAdreno, numberOf(w[2]));
}

void identifyMali(const std::vector<std::string>& w, SQelGpuIdentity& gpu)
{
    gpu.rendererFamily = QelFamilyMali;
    if (w.size() < 2)
        return;
    if (onlyDigits(w[1])) {
        if (w.size() == 2)
            setModel(gpu, QelModelMali, numberOf(w[1]));
        else if (w.size() == 3 && same(w[2], "MP"))
            setModel(gpu, QelModelMaliMP, numberOf(w[1]));
    } else if (w.size() == 2 && letterAndDigits(w[1], 'T')) {
        setModel(gpu, QelModelMaliT, numberOf(w[1].substr(1)));
    } else if (letterAndDigits(w[1], 'G')) {
        setModel(gpu, QelModelMaliG, numberOf(w[1].substr(1)));
    }
}

void identifyPowerVR(const std::vector<std::string>& w, SQelGpuIdentity& gpu)
{
    gpu.rendererFamily = QelFamilyPowerVR;
    if (w.size() != 3)
        return;
    const std::string& third = w[2];
    if (same(w[1], "SGX")) {
        if (wordEndsWith(third, "MP")) {
            const std::string digits = third.substr(0, third.size() - 2);
            if (onlyDigits(digits))
                setModel(gpu, QelModelPowerVRSGXMP, numberOf(digits));
        } else if (wordEndsWith(third, "MP2")) {
            const std::string digits = third.substr(0, third.size() - 3);
            if (onlyDigits(digits))
                setModel(gpu, QelModelPowerVRSGXMP2, numberOf(digits));
        } else if (onlyDigits(third)) {
            setModel(gpu, QelModelPowerVRSGX, numberOf(third));
        }
    } else if (same(w[1], "Rogue")) {
        if (same(third, "Han"))
            setModel(gpu, QelModelPowerVRRogueHan);
        else if (same(third, "Hood"))
            setModel(gpu, QelModelPowerVRRogueHood);
        else if (letterAndDigits(third, 'G'))
            setModel(gpu, QelModelPowerVRRogueG, numberOf(third.substr(1)));
    }
}

void identifyVivante(const std::vector<std::string>& w, SQelGpuIdentity& gpu)
{
    gpu.rendererFamily = QelFamilyVivante;
    if (w.size() < 2 || w[1].size() < 2 || strncasecmp(w[1].c_str(), "GC", 2) != 0)
        return;
    std::string digits;
    std::copy_if(w[1].begin(), w[1].end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    setModel(gpu, QelModelVivanteGC, numberOf(digits));
}

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

void identifyRenderer(const std::string& renderer, SQelGpuIdentity& gpu)
{
    const std::vector<std::string> w = wordsOf(renderer);
    if (w.empty())
        return;
    if (same(w[0], "Adreno"))
        return identifyAdreno(w, gpu);
    if (same(w[0], "Mali"))
        return identifyMali(w, gpu);
    if (same(w[0], "PowerVR"))
        return identifyPowerVR(w, gpu);
    if (startsWithIgnoringCase(renderer, "Intel HD Graphics")
        || startsWithIgnoringCase(renderer, "Intel(R) HD Graphics")) {
        gpu.rendererFamily = QelFamilyIntelHD;
        setModel(gpu, QelModelIntelHD, w.size() == 4 && onlyDigits(w[3]) ? numberOf(w[3]) : 0);
        return;
    }
    if (startsWithIgnoringCase(renderer, "NVIDIA Tegra")) {
        gpu.rendererFamily = QelFamilyTegra;
        setModel(gpu, QelModelTegra);
        return;
    }
    if (same(w[0], "Vivante"))
        return identifyVivante(w, gpu);
    if (same(w[0], "VideoCore")) {
        gpu.rendererFamily = QelFamilyVideoCore;
        if (w.size() >= 3 && same(w[1], "IV") && same(w[2], "HW"))
            setModel(gpu, QelModelVideoCoreIV);
    }
}

} // namespace

SQelGpuIdentity QelIdentifyGPU(const char* vendor, const char* renderer)
{
    SQelGpuIdentity gpu;
    gpu.vendorId = vendorOf(vendor ? vendor : "");
    identifyRenderer(renderer ? renderer : "", gpu);
    return gpu;
}
