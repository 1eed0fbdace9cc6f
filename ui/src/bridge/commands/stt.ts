import { invokeCommand } from '../invokeCommand';
import type { BalanceResult, ConnectionTestResult } from '../types';

export interface RemoteTranscriptionRequest {
  providerId: string;
  audioPath: string;
  apiKey: string;
  baseUrl?: string | null;
  model: string;
  /** A language code; absent or null lets the service detect it. */
  language?: string | null;
}

export interface ProviderCheckRequest {
  providerId: string;
  apiKey: string;
  baseUrl?: string | null;
}

/** Sends the recording to the provider; gives the transcript. */
export function transcribeRemote(request: RemoteTranscriptionRequest): Promise<string> {
  return invokeCommand('transcribe_remote', {
    providerId: request.providerId,
    audioPath: request.audioPath,
    apiKey: request.apiKey,
    baseUrl: request.baseUrl ?? null,
    model: request.model,
    language: request.language ?? null,
  });
}

/** Never rejects: a failure comes back as {ok: false, error}. */
export function testProviderConnection(request: ProviderCheckRequest): Promise<ConnectionTestResult> {
  return invokeCommand('test_provider_connection', providerCheckArgs(request));
}

/** Never rejects: a failure comes back as {supported: true, error}. */
export function fetchProviderBalance(request: ProviderCheckRequest): Promise<BalanceResult> {
  return invokeCommand('fetch_provider_balance', providerCheckArgs(request));
}

function providerCheckArgs(request: ProviderCheckRequest) {
  return {
    providerId: request.providerId,
    apiKey: request.apiKey,
    baseUrl: request.baseUrl ?? null,
  };
}
