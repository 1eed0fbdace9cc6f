import { ArrowRight, HardDrive, KeyRound, Mic, Settings, type LucideIcon } from 'lucide-react';
import { useTranslation, type MessageKey } from '../../../i18n';
import { appStore } from '../../../stores/app';
import { markOnboarded } from './onboarding';
import './welcome.css';
import { MIRROR_IN_RTL } from '../../../components';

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
    <div className="bv-welcome" data-testid="welcome">
      <div className="bv-welcome-column">
        <img className="bv-welcome-logo" src="/logo-t-square.png" width={36} height={36} alt="" />
        <div className="bv-welcome-badge">{t('welcome.badge')}</div>
        <h1 className="bv-welcome-title">{t('welcome.title')}</h1>
        <p className="bv-welcome-subtitle">{t('welcome.subtitle')}</p>
        <div className="bv-welcome-features">
          {FEATURES.map(({ Icon, title, text }) => (
            <div key={title} className="bv-welcome-card">
              <Icon size={16} className="bv-welcome-card-icon" />
              <div className="bv-welcome-card-title">{t(title)}</div>
              <div className="bv-welcome-card-text">{t(text)}</div>
            </div>
          ))}
        </div>
        <button type="button" className="bv-welcome-cta" onClick={getStarted} data-testid="welcome-start">
          {t('welcome.cta')}
          <ArrowRight size={15} className={MIRROR_IN_RTL} />
        </button>
      </div>
    </div>
  );
}
