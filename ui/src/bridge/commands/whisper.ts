import { invokeCommand } from '../invokeCommand';
import type { LocalTranscription, WhisperDiagnostics } from '../types';

/** Path of the local engine's executable, or null when none is found. */
export function detectWhisperBinary(): Promise<string | null> {
  return invokeCommand('detect_whisper_binary', {});
}

export function getWhisperDiagnostics(): Promise<WhisperDiagnostics | null> {
  return invokeCommand('get_whisper_diagnostics', {});
}

/** Gives the path of the installed executable. */
export function installWhisperBinary(): Promise<string> {
  return invokeCommand('install_whisper_binary', {});
}

export function getWhisperModelPath(model: string): Promise<string> {
  return invokeCommand('get_whisper_model_path', { model });
}

export async function downloadWhisperModel(model: string): Promise<void> {
  await invokeCommand('download_whisper_model', { model });
}

/** Stops the model's running download, which then fails; nothing happens when none runs. */
export async function cancelWhisperModelDownload(model: string): Promise<void> {
  await invokeCommand('cancel_whisper_model_download', { model });
}

/** The names of the models whose files are on disk. */
export function listWhisperModels(): Promise<string[]> {
  return invokeCommand('list_whisper_models', {});
}

export function transcribeLocal(request: {
  audioPath: string;
  modelPath: string;
  language: string;
}): Promise<LocalTranscription> {
  return invokeCommand('transcribe_local', {
    audioPath: request.audioPath,
    modelPath: request.modelPath,
    language: request.language,
  });
}
