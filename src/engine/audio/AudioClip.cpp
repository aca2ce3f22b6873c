/*
 * Turns WAV or OGG bytes, or samples made in code, into immutable shared clips. Load looks in a
 * process-wide cache, then finds and reads the file and hands its bytes to Decode, which lets
 * libsndfile read them from memory through the Mem callbacks. ReadAll pulls the samples in blocks
 * and enforces the size limit as it goes. Only clips that decoded successfully enter the cache,
 * and Create bypasses it.
 */
#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include <sndfile.h>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/storage/AtomicFile.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A sound file bigger than this is a mistake (the game's clips are short).
constexpr uint64_t kMaxFileBytes = 64u << 20;
constexpr int kMaxChannels = 8;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

// The frames a clip of `channels` may hold, kept as `sampleBytes` per sample,
// within AudioClip::kMaxDecodedBytes.
sf_count_t MaxFrames(int channels, size_t sampleBytes)
{
    // Rounds down to whole frames: 16-bit stereo gives 8388608 / (2 * 2) = 2097152 frames, float
    // stereo half that. The channel count must already be checked, as zero would divide by zero.
    return static_cast<sf_count_t>(AudioClip::kMaxDecodedBytes / (sampleBytes * static_cast<size_t>(channels)));
}

// The read cursor behind the callbacks. It borrows the bytes, so they must outlive the SNDFILE.
// Position stays within 0..size, which MemRead relies on.
struct MemoryFile {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : f->size;
    sf_count_t target = base + offset;
    // Landing exactly on the end is allowed; a refused seek leaves the position where it was.
    if (target < 0 || target > f->size)
        return -1;
    f->position = target;
    return target;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user)
{
    auto* f = static_cast<MemoryFile*>(user);
    // Gives a short count at the end: with size 100 and position 90, a request for 16 copies 10
    // bytes, and the next one returns 0.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, f->size - f->position));
    if (n > 0)
        std::memcpy(out, f->data + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

// Fills the write slot of the callback table; the file is opened with SFM_READ only.
sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// "Sound/Coin.wav" gives "Coin". The directory is cut first so that a dot in a folder name is not
// taken for an extension, and a name that starts with its only dot is kept whole.
std::string LastComponent(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

// Holds strong references, so a loaded clip stays alive until ClearCache even when nothing plays
// it.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

// Reads every frame in blocks of the file's type R into `out` (kept as T, through `convert`), refusing a clip
// that would pass `maxFrames` before it is stored: a header's frame count cannot be trusted.
template <class T, class R, class ReadFn, class Convert>
bool ReadAll(SNDFILE* file, int channels, sf_count_t maxFrames, std::vector<T>& out, ReadFn read, Convert convert,
             std::string* error, const std::string& name)
{
    constexpr sf_count_t kBlock = 4096;
    std::vector<R> block(static_cast<size_t>(kBlock * channels));
    sf_count_t total = 0;
    for (;;) {
        sf_count_t got = read(file, block.data(), kBlock);
        // A negative count becomes zero, so the total never shrinks and the short-block test below
        // ends the loop.
        if (got < 0)
            got = 0;
        total += got;
        if (total > maxFrames) {
            if (error)
                *error = StrCat(name, ": decodes to more than the limit of ", AudioClip::kMaxDecodedBytes,
                                " bytes of samples");
            out.clear();
            out.shrink_to_fit();
            return false;
        }
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(got * channels));
        for (size_t i = 0; i < static_cast<size_t>(got * channels); ++i)
            out[at + i] = convert(block[i]);
        // A short block means the end: 10000 frames arrive as 4096, 4096 and 1808. A length that
        // is an exact multiple of 4096 takes one more read, which returns 0.
        if (got < kBlock)
            break;
    }
    out.shrink_to_fit();
    return true;
}

// Float and compressed files: clamped, since their samples may exceed full
// scale and the library would wrap them.
int16_t ClampToInt16(float v)
{
    // NaN and both infinities become silence. The scale is symmetric, so -1 gives -32767 and
    // -32768 is never produced.
    v = std::isfinite(v) ? Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f;
    return static_cast<int16_t>(std::lrint(v * 32767.0f));
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string name,
                                                   AudioSampleFormat format, std::string* error)
{
    auto fail = [&](std::string_view what) -> std::shared_ptr<const AudioClip> {
        if (error)
            *error = StrCat(name, ": ", what);
        return nullptr;
    };
    if (bytes.empty())
        return fail("is empty");
    if (bytes.size() > kMaxFileBytes)
        return fail(StrCat("is ", bytes.size(), " bytes, more than the limit of ", kMaxFileBytes));

    MemoryFile mem{bytes.data(), static_cast<sf_count_t>(bytes.size()), 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!file)
        return fail(StrCat("is not a sound file we can read (", sf_strerror(nullptr), ")"));
    // Closes the file on every return below. Declared after mem, it is destroyed first, so the
    // callbacks still have their data during sf_close.
    struct Closer {
        SNDFILE* f;
        ~Closer() { sf_close(f); }
    } closer{file};

    // Must come before MaxFrames divides by the channel count and ReadAll sizes its block from it.
    if (info.channels < 1 || info.channels > kMaxChannels)
        return fail(StrCat("has ", info.channels, " channels; 1 to ", kMaxChannels, " are supported"));
    if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
        return fail(StrCat("has a rate of ", info.samplerate, " Hz; ", kMinRate, " to ", kMaxRate, " are supported"));

    auto clip = std::make_shared<AudioClip>();
    // Copied, not moved, because the error messages below still use the name.
    clip->m_name = name;
    clip->m_channels = info.channels;
    clip->m_frequency = info.samplerate;
    clip->m_format = format;
    const size_t sampleBytes = format == AudioSampleFormat::Int16 ? sizeof(int16_t) : sizeof(float);
    const sf_count_t maxFrames = MaxFrames(info.channels, sampleBytes);
    // A header that already says too much is refused before anything is decoded.
    if (info.frames > maxFrames && info.frames != SF_COUNT_MAX)
        return fail(StrCat("holds ", info.frames, " frames of ", info.channels, " channels, more than the limit of ",
                           kMaxDecodedBytes, " bytes of samples"));
    std::string readError;
    bool ok = false;
    // The format field also carries the container type; the mask leaves just the sample encoding.
    const int sub = info.format & SF_FORMAT_SUBMASK;
    const bool integerFile = sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8 || sub == SF_FORMAT_PCM_16 ||
                             sub == SF_FORMAT_PCM_24 || sub == SF_FORMAT_PCM_32;
    auto same = [](auto v) { return v; };
    // Integer samples cannot exceed full scale, so libsndfile converts them to 16 bits directly
    // and 16-bit files pass through unchanged. Other encodings go through float and the clamp.
    if (format == AudioSampleFormat::Int16 && integerFile) {
        ok = ReadAll<int16_t, int16_t>(
            file, info.channels, maxFrames, clip->m_int16,
            [](SNDFILE* f, int16_t* p, sf_count_t n) { return sf_readf_short(f, p, n); }, same, &readError, name);
    } else if (format == AudioSampleFormat::Int16) {
        ok = ReadAll<int16_t, float>(
            file, info.channels, maxFrames, clip->m_int16,
            [](SNDFILE* f, float* p, sf_count_t n) { return sf_readf_float(f, p, n); }, ClampToInt16, &readError,
            name);
    } else {
        // Float clips are stored as read, without clamping, so values beyond -1..1 survive here.
        ok = ReadAll<float, float>(
            file, info.channels, maxFrames, clip->m_float,
            [](SNDFILE* f, float* p, sf_count_t n) { return sf_readf_float(f, p, n); }, same, &readError, name);
    }
    const size_t count = format == AudioSampleFormat::Int16 ? clip->m_int16.size() : clip->m_float.size();
    clip->m_frames = static_cast<int>(count / static_cast<size_t>(info.channels));
    if (!ok) {
        // ReadAll has already put the name in front of its message; going through fail would add
        // it twice.
        if (error)
            *error = readError;
        return nullptr;
    }
    if (clip->m_frames == 0)
        return fail("holds no samples");
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples)
{
    // The channel test comes first to keep the modulo from dividing by zero. Seven samples in
    // stereo are refused as a broken frame, while an empty vector passes and makes a clip of 0
    // frames.
    if (channels < 1 || channels > kMaxChannels || frequency < kMinRate || frequency > kMaxRate ||
        samples.size() % static_cast<size_t>(channels) != 0 ||
        samples.size() * sizeof(float) > kMaxDecodedBytes) {
        Log::Error("audio clip \"", name, "\": ", channels, " channels at ", frequency, " Hz with ", samples.size(),
                   " samples is not a clip");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_channels = channels;
    clip->m_frequency = frequency;
    clip->m_format = AudioSampleFormat::Float;
    // Counted before the move below empties the vector.
    clip->m_frames = static_cast<int>(samples.size() / static_cast<size_t>(channels));
    clip->m_float = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path, AudioSampleFormat format)
{
    // The format is part of the key, so "Sound/Coin" can be cached as both "Sound/Coin#s" and
    // "Sound/Coin#f". The path is used as given: "Sound/Coin.wav" is a separate entry even if it
    // finds the same file.
    std::string key = StrCat(path, format == AudioSampleFormat::Float ? "#f" : "#s");
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::optional<fs::path> file = Resources::FindAsset(path, {".wav", ".ogg", ""});
    if (file) {
        const fs::path& candidate = *file;
        std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(candidate, kMaxFileBytes);
        if (!bytes) {
            Log::Error("sound \"", path, "\" cannot be read (or is over ", kMaxFileBytes, " bytes)");
            return nullptr;
        }
        std::string error;
        auto clip = Decode(*bytes, LastComponent(path), format, &error);
        if (!clip) {
            Log::Error("sound \"", path, "\": ", error);
            return nullptr;
        }
        // Failures return before this point, so a missing or bad sound is looked up and logged
        // again on each call.
        cache.emplace(std::move(key), clip);
        return clip;
    }
    Log::Error("sound \"", path, "\" not found");
    return nullptr;
}

// Drops only the cache's references; clips held elsewhere stay valid, and the next Load decodes
// afresh.
void AudioClip::ClearCache() { Cache().clear(); }

} // namespace engine
