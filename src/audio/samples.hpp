// The arithmetic of one block of input: conversion to floats, down-mix to
// mono, 16-bit output samples and the block's level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio_input.hpp"

namespace bv::audio {

constexpr float from_i16(std::int16_t x) { return static_cast<float>(x) / 32767.0f; }
constexpr float from_u16(std::uint16_t x) {
  return static_cast<float>(static_cast<int>(x) - 32768) * (1.0f / 32768.0f);
}

// Clamped to [-1, 1], scaled by 32767 and truncated toward zero, so -1.0
// becomes -32767, never -32768.
std::int16_t to_i16(float x);

// Replaces `out` with the block's samples as floats.
void convert_block(platform::SampleFormat format, const void* samples, std::size_t count,
                   std::vector<float>& out);

// Replaces `out` with one mean per whole frame of `channels` samples; a
// trailing partial frame is dropped. Only for two channels or more.
void downmix(std::span<const float> interleaved, unsigned channels, std::vector<float>& out);

// Root mean square of the block, capped at 1.0; 0 for an empty block.
float block_level(std::span<const float> mono);

}  // namespace bv::audio
