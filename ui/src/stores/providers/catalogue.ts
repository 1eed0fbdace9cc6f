/** The cloud speech services the program can talk to, in the order of the picker. */
export interface ProviderMeta {
  id: string;
  label: string;
  shortLabel: string;
  /** Badge colour, #rrggbb. */
  color: string;
  /** Whether the user may change the base URL. */
  hasBaseUrl: boolean;
  /** "" for the custom provider, whose address the user must give. */
  defaultBaseUrl: string;
  /** The first is the default. */
  models: readonly string[];
  description: string;
  capabilityTags: readonly string[];
  balanceCapability: 'usd' | 'none';
  /** Placeholder of the key field: what the provider's keys look like. */
  keyHint: string;
  /** Where the provider issues keys; null when there is no such page. */
  keyUrl: string | null;
}

export const PROVIDER_CATALOGUE: readonly ProviderMeta[] = [
  {
    id: 'groq',
    label: 'Groq',
    shortLabel: 'GR',
    color: '#f55036',
    hasBaseUrl: false,
    defaultBaseUrl: 'https://api.groq.com/openai/v1',
    models: ['whisper-large-v3-turbo', 'whisper-large-v3', 'distil-whisper-large-v3-en'],
    description: 'Fastest cloud whisper. Excellent free tier.',
    capabilityTags: ['Fast', 'Free tier'],
    balanceCapability: 'none',
    keyHint: 'gsk_…',
    keyUrl: 'https://console.groq.com/keys',
  },
  {
    id: 'openai',
    label: 'OpenAI',
    shortLabel: 'OA',
    color: '#10a37f',
    hasBaseUrl: true,
    defaultBaseUrl: 'https://api.openai.com/v1',
    models: ['whisper-1', 'gpt-4o-transcribe', 'gpt-4o-mini-transcribe', 'gpt-4o-transcribe-diarize'],
    description: 'Whisper-1 and GPT-4o transcription via OpenAI.',
    capabilityTags: ['Accurate'],
    balanceCapability: 'none',
    keyHint: 'sk-…',
    keyUrl: 'https://platform.openai.com/api-keys',
  },
  {
    id: 'deepgram',
    label: 'Deepgram',
    shortLabel: 'DG',
    color: '#00ddb3',
    hasBaseUrl: false,
    defaultBaseUrl: 'https://api.deepgram.com/v1',
    models: ['nova-3', 'nova-2', 'base'],
    description: 'High accuracy + streaming. Nova-3 leads on noisy audio.',
    capabilityTags: ['Streaming'],
    balanceCapability: 'usd',
    keyHint: '40 hexadecimal characters…',
    keyUrl: 'https://console.deepgram.com/',
  },
  {
    id: 'assemblyai',
    label: 'AssemblyAI',
    shortLabel: 'AA',
    color: '#6366f1',
    hasBaseUrl: false,
    defaultBaseUrl: 'https://api.assemblyai.com/v2',
    models: ['universal-3-pro', 'universal-2'],
    description: 'Studio-grade. Best for long-form.',
    capabilityTags: ['Long-form'],
    balanceCapability: 'none',
    keyHint: '32 hexadecimal characters…',
    keyUrl: 'https://www.assemblyai.com/dashboard/api-keys',
  },
  {
    id: 'openrouter',
    label: 'OpenRouter',
    shortLabel: 'OR',
    color: '#a78bfa',
    hasBaseUrl: true,
    defaultBaseUrl: 'https://openrouter.ai/api/v1',
    models: ['openai/whisper-large-v3', 'openai/gpt-4o-transcribe', 'groq/whisper-large-v3-turbo'],
    description: 'Route to OpenAI, Groq, or Google STT via one key.',
    capabilityTags: ['Multi-model'],
    balanceCapability: 'usd',
    keyHint: 'sk-or-v1-…',
    keyUrl: 'https://openrouter.ai/keys',
  },
  {
    id: 'custom',
    label: 'Custom',
    shortLabel: 'CU',
    color: '#94a3b8',
    hasBaseUrl: true,
    defaultBaseUrl: '',
    models: [],
    description:
      'Any OpenAI-compatible endpoint — Fireworks, Together, DeepInfra, LocalAI, a self-hosted whisper server, …',
    capabilityTags: ['OpenAI-compatible'],
    balanceCapability: 'none',
    keyHint: 'your provider’s API key',
    keyUrl: null,
  },
];

export function getProviderMeta(catalogueId: string): ProviderMeta | undefined {
  return PROVIDER_CATALOGUE.find((meta) => meta.id === catalogueId);
}

/** The key's name in the credential store. */
export function providerSecretKey(recordId: string): string {
  return `provider:${recordId}`;
}
