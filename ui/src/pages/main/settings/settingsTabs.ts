import {
  BookA,
  ChartColumn,
  Cloud,
  Cpu,
  House,
  Info,
  Keyboard,
  Mic,
  Palette,
  ScrollText,
  TextQuote,
  type LucideIcon,
} from 'lucide-react';
import { lazy, type ComponentType } from 'react';
import type { MessageKey } from '../../../i18n';
import { HomeTab } from '../tabs/HomeTab';

export type SettingsTabId =
  | 'home'
  | 'transcripts'
  | 'dictionary'
  | 'snippets'
  | 'insights'
  | 'appearance'
  | 'recording'
  | 'local-whisper'
  | 'providers'
  | 'hotkey'
  | 'about';

export interface SettingsTab {
  id: SettingsTabId;
  label: MessageKey;
  Icon: LucideIcon;
  /** The icon shows lines of text in reading order, so right-to-left layouts mirror it. */
  mirrorInRtl?: boolean;
  /** Home uses the whole width; every other tab reads in a centred column. */
  fullWidth?: boolean;
  Screen: ComponentType;
}

/**
 * A tab's screen, fetched the first time the tab opens. Home is the start
 * screen and comes with the page; the others stay out of the start-up bundle.
 */
function later<Name extends string>(load: () => Promise<Record<Name, ComponentType>>, name: Name): ComponentType {
  return lazy<ComponentType>(() => load().then((module) => ({ default: module[name] })));
}

/** The sidebar, top to bottom. */
export const SETTINGS_TABS: readonly SettingsTab[] = [
  { id: 'home', label: 'tab.home', Icon: House, fullWidth: true, Screen: HomeTab },
  {
    id: 'transcripts',
    label: 'tab.transcripts',
    Icon: ScrollText,
    mirrorInRtl: true,
    Screen: later(() => import('../tabs/TranscriptsTab'), 'TranscriptsTab'),
  },
  {
    id: 'dictionary',
    label: 'tab.dictionary',
    Icon: BookA,
    Screen: later(() => import('../tabs/DictionaryTab'), 'DictionaryTab'),
  },
  {
    id: 'snippets',
    label: 'tab.snippets',
    Icon: TextQuote,
    mirrorInRtl: true,
    Screen: later(() => import('../tabs/SnippetsTab'), 'SnippetsTab'),
  },
  {
    id: 'insights',
    label: 'tab.insights',
    Icon: ChartColumn,
    Screen: later(() => import('../tabs/InsightsTab'), 'InsightsTab'),
  },
  {
    id: 'appearance',
    label: 'tab.appearance',
    Icon: Palette,
    Screen: later(() => import('../tabs/AppearanceTab'), 'AppearanceTab'),
  },
  {
    id: 'recording',
    label: 'tab.recording',
    Icon: Mic,
    Screen: later(() => import('../tabs/RecordingTab'), 'RecordingTab'),
  },
  {
    id: 'local-whisper',
    label: 'tab.localWhisper',
    Icon: Cpu,
    Screen: later(() => import('../tabs/LocalWhisperTab'), 'LocalWhisperTab'),
  },
  {
    id: 'providers',
    label: 'tab.providers',
    Icon: Cloud,
    Screen: later(() => import('../tabs/ProvidersTab'), 'ProvidersTab'),
  },
  { id: 'hotkey', label: 'tab.hotkey', Icon: Keyboard, Screen: later(() => import('../tabs/HotkeyTab'), 'HotkeyTab') },
  { id: 'about', label: 'tab.about', Icon: Info, Screen: later(() => import('../tabs/AboutTab'), 'AboutTab') },
];

/** Transient: every start of the page opens here. */
export const START_TAB: SettingsTabId = 'home';
