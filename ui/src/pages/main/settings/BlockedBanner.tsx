import { CircleAlert } from 'lucide-react';
import { fixingTab, type DictationBlocker } from '../../../dictation/readiness';
import { useTranslation, type MessageKey, type Translate } from '../../../i18n';
import { appStore, useAppState } from '../../../stores/app';
import { Button } from '../../../components';
import { settingsNavigation } from './navigation';
import type { SettingsTabId } from './settingsTabs';
import styles from './settingsPage.module.css';

/** Why the last press could not dictate, in the user's language. */
export function blockerText(blocker: DictationBlocker, t: Translate): string {
  switch (blocker.reason) {
    case 'no-engine':
      return t('blocked.noEngine');
    case 'no-model':
      return t('blocked.noModel', { model: blocker.model });
    case 'no-provider':
      return t('blocked.noProvider');
    case 'no-key':
      return t('blocked.noKey', { label: blocker.label });
  }
}

const OPEN_TAB: Record<ReturnType<typeof fixingTab>, MessageKey> = {
  'local-whisper': 'blocked.openLocalWhisper',
  providers: 'blocked.openProviders',
};

/**
 * Above every tab but the one that fixes it: what kept the last press of
 * either window from dictating, and one button that opens that tab.
 */
export function BlockedBanner({ tab }: { tab: SettingsTabId }) {
  const t = useTranslation();
  const blocked = useAppState((state) => state.blocked);
  if (!blocked || fixingTab(blocked) === tab) return null;
  const fix = fixingTab(blocked);
  const open = () => {
    appStore.getState().setBlocked(null);
    settingsNavigation.getState().open(fix);
  };
  return (
    <div className={styles.blockedBanner} role="alert" data-testid="blocked-banner" data-reason={blocked.reason}>
      <CircleAlert className={styles.blockedBannerIcon} size={15} aria-hidden />
      <span className={styles.blockedBannerText}>{blockerText(blocked, t)}</span>
      <Button variant="primary" onClick={open} data-testid="blocked-banner-fix">
        {t(OPEN_TAB[fix])}
      </Button>
    </div>
  );
}
