import { hotkeyKeyCaps } from '../../display';
import { KeyCaps } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { useSettings } from '../../../../stores/settings';
import styles from './home.module.css';

/** "or press" and the global hotkey as key caps; nothing when no hotkey is set. */
export function HotkeyHint() {
  const t = useTranslation();
  const caps = hotkeyKeyCaps(useSettings((settings) => settings.globalHotkey));
  if (caps.length === 0) return null;
  return (
    <p className={styles.homeHotkey} data-testid="home-hotkey">
      <span>{t('home.orPress')}</span>
      <KeyCaps parts={caps} />
    </p>
  );
}
