import { ArrowRight, HardDrive, KeyRound, Mic, Settings, type LucideIcon } from 'lucide-react';
import { useTranslation, type MessageKey } from '../../../i18n';
import { appStore } from '../../../stores/app';
import { markOnboarded } from './onboarding';
import { MIRROR_IN_RTL } from '../../../components';
import styles from './welcome.module.css';

const FEATURES: readonly { Icon: LucideIcon; title: MessageKey; text: MessageKey }[] = [
  { Icon: HardDrive, title: 'welcome.feature.localWhisper', text: 'welcome.feature.localWhisper.desc' },
  { Icon: KeyRound, title: 'welcome.feature.bringKeys', text: 'welcome.feature.bringKeys.desc' },
  { Icon: Mic, title: 'welcome.feature.floatingPill', text: 'welcome.feature.floatingPill.desc' },
  { Icon: Settings, title: 'welcome.feature.globalHotkey', text: 'welcome.feature.globalHotkey.desc' },
];

/** The first start's one-page introduction; it changes no setting. */
export function WelcomeScreen() {
  const t = useTranslation();
  const getStarted = () => {
    markOnboarded(() => window.localStorage);
    appStore.getState().setView('shell');
  };
  return (
    <div className={styles.welcome} data-testid="welcome">
      <div className={styles.welcomeColumn}>
        <img className={styles.welcomeLogo} src="/logo-t-square.png" width={36} height={36} alt="" />
        <div className={styles.welcomeBadge}>{t('welcome.badge')}</div>
        <h1 className={styles.welcomeTitle}>{t('welcome.title')}</h1>
        <p className={styles.welcomeSubtitle}>{t('welcome.subtitle')}</p>
        <div className={styles.welcomeFeatures}>
          {FEATURES.map(({ Icon, title, text }) => (
            <div key={title} className={styles.welcomeCard}>
              <Icon size={16} className={styles.welcomeCardIcon} />
              <div className={styles.welcomeCardTitle}>{t(title)}</div>
              <div className={styles.welcomeCardText}>{t(text)}</div>
            </div>
          ))}
        </div>
        <button type="button" className={styles.welcomeCta} onClick={getStarted} data-testid="welcome-start">
          {t('welcome.cta')}
          <ArrowRight size={15} className={MIRROR_IN_RTL} />
        </button>
      </div>
    </div>
  );
}
