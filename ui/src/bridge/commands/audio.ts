import { invokeCommand } from '../invokeCommand';
import type { AudioDevice, SpeechCheck } from '../types';

export function listAudioDevices(): Promise<AudioDevice[]> {
  return invokeCommand('list_audio_devices', {});
}

/** Starts a recording on the device, or on the system default for null; gives the capture id. */
export function startRecording(deviceId?: string | null): Promise<string> {
  return invokeCommand('start_recording', { deviceId: deviceId ?? null });
}

/** Gives the path of the finished WAV file. */
export function stopRecording(): Promise<string> {
  return invokeCommand('stop_recording', {});
}

/**
 * Whether a finished recording holds speech, and the file to send for it:
 * the recording, or with `trim` a copy without the silence around the speech.
 */
export function checkSpeech(audioPath: string, trim: boolean): Promise<SpeechCheck> {
  return invokeCommand('check_speech', { audioPath, trim });
}

/** The latest input levels, oldest first. */
export function getRecordingLevels(): Promise<number[]> {
  return invokeCommand('get_recording_levels', {});
}

export async function startMicTest(deviceId?: string | null): Promise<void> {
  await invokeCommand('start_mic_test', { deviceId: deviceId ?? null });
}

export async function stopMicTest(): Promise<void> {
  await invokeCommand('stop_mic_test', {});
}
