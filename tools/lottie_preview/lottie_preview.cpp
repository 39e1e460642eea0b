// Renders frames of a JSON vector animation to PNG files, to look at an animation frame by frame.
//
//   lottie_preview ANIMATION.json OUT_DIR [--size WxH] [--frames N | --progress P,P,...]
//
// Without --frames or --progress it renders 8 frames spread evenly over the animation. Each PNG is
// named after the frame number; the program prints the animation's facts and, for every frame, how
// many pixels are visible (a last frame with 0 visible pixels leaves nothing behind).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <rlottie.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string animation;
    std::string outDir;
    // A width of 0 stands for the animation's own size; main then ignores the height as well.
    size_t width = 0;
    size_t height = 0;
    // Used only when `progress` is empty.
    size_t frameCount = 8;
    // Positions along the animation, from 0 at its start to 1 at its end, in the order given and
    // with repeats kept.
    std::vector<double> progress;
};

// The two paths must come first, and the options follow in any order. An unknown option, or one
// without its value, returns false, and main prints the usage.
bool parse(int argc, char** argv, Options& options) {
    if (argc < 3) {
        return false;
    }
    options.animation = argv[1];
    options.outDir = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%zux%zu", &options.width, &options.height) != 2) {
                return false;
            }
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frameCount = std::strtoul(argv[++i], nullptr, 10);
        } else if (arg == "--progress" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            std::string item;
            while (std::getline(list, item, ',')) {
                options.progress.push_back(std::strtod(item.c_str(), nullptr));
            }
        } else {
            return false;
        }
    }
    // A count of 0 leaves nothing to render and is refused. So is a word that is no number, since
    // strtoul gives 0 for it.
    return options.frameCount > 0;
}

// The player draws premultiplied ARGB; PNG wants straight alpha.
size_t unpremultiply(std::vector<uint32_t>& pixels) {
    size_t visible = 0;
    for (auto& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        // A fully transparent pixel has no colour to recover, and the division below would be by
        // zero.
        if (alpha == 0) {
            pixel = 0;
            continue;
        }
        ++visible;
        auto channel = [&](int shift) {
            // Undoes the multiplication by alpha, rounding to nearest by adding half the divisor:
            // with alpha 128 a stored 64 becomes (16320 + 64) / 128 = 128. The cap keeps a channel
            // larger than its alpha from spilling into the neighbouring bits.
            const uint32_t value = (pixel >> shift) & 0xffu;
            return std::min<uint32_t>(255u, (value * 255u + alpha / 2) / alpha);
        };
        pixel = (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    return visible;
}

} // namespace

// Settles the output size and the list of frames first, then renders them one after another
// through a single buffer. Status 2 means bad usage, 1 an animation that cannot be loaded or a
// file that cannot be written.
int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s ANIMATION.json OUT_DIR [--size WxH] [--frames N | --progress P,P,...]\n",
                     argv[0]);
        return 2;
    }
    auto animation = rlottie::Animation::loadFromFile(options.animation);
    if (!animation) {
        std::fprintf(stderr, "cannot load %s\n", options.animation.c_str());
        return 1;
    }
    size_t width = 0;
    size_t height = 0;
    animation->size(width, height);
    std::printf("%s: %zux%zu, %zu frames at %.0f fps, %.2f s\n", options.animation.c_str(), width, height,
                animation->totalFrame(), animation->frameRate(), animation->duration());
    if (options.width > 0) {
        width = options.width;
        height = options.height;
    }
    std::filesystem::create_directories(options.outDir);

    std::vector<size_t> frames;
    // The guard matters because size_t is unsigned: 0 - 1 would wrap to a huge frame number.
    const size_t last = animation->totalFrame() > 0 ? animation->totalFrame() - 1 : 0;
    if (!options.progress.empty()) {
        for (double p : options.progress) {
            frames.push_back(animation->frameAtPos(p));
        }
    } else {
        for (size_t i = 0; i < options.frameCount; ++i) {
            // Includes both the first and the last frame: with last = 60 and 8 frames this gives
            // 0, 8, 17, 25, 34, 42, 51 and 60. A single frame is handled apart, as the divisor
            // would be 0. When more frames are asked for than exist, numbers repeat and the same
            // file is written again.
            frames.push_back(options.frameCount == 1 ? 0 : last * i / (options.frameCount - 1));
        }
    }

    std::vector<uint32_t> buffer(width * height);
    for (size_t frame : frames) {
        // The buffer still holds the previous frame, already converted to straight alpha, so it is
        // wiped before the next one is drawn.
        std::fill(buffer.begin(), buffer.end(), 0u);
        rlottie::Surface surface(buffer.data(), width, height, width * sizeof(uint32_t));
        animation->renderSync(frame, surface);
        const size_t visible = unpremultiply(buffer);
        // Wraps the buffer without copying it, so the conversion above must be finished and the
        // surface freed before the buffer is used for the next frame.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
            buffer.data(), static_cast<int>(width), static_cast<int>(height), 32,
            static_cast<int>(width * sizeof(uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        // Room for the longest name: 6 characters, up to 20 digits of a 64-bit number, 4 for the
        // extension and the closing zero make 31.
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04zu.png", frame);
        const auto file = std::filesystem::path(options.outDir) / name;
        // The first failure ends the run; the files written before it stay in the directory.
        if (!image || IMG_SavePNG(image, file.c_str()) != 0) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), SDL_GetError());
            SDL_FreeSurface(image);
            return 1;
        }
        SDL_FreeSurface(image);
        std::printf("frame %4zu: %zu visible pixels -> %s\n", frame, visible, file.c_str());
    }
    return 0;
}
