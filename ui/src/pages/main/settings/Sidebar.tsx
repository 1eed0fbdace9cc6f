import { Tabs } from 'radix-ui';
import { useTranslation } from '../../../i18n';
import { SETTINGS_TABS } from './settingsTabs';
import { MIRROR_IN_RTL } from '../../../components';
import styles from './settingsPage.module.css';

/** The tab list down the page's side, with the product at its foot. */
export function Sidebar() {
  const t = useTranslation();
  return (
    <nav className={styles.sidebar}>
      <Tabs.List className={styles.sidebarTabs} loop>
        {SETTINGS_TABS.map(({ id, label, Icon, mirrorInRtl }) => (
          <Tabs.Trigger key={id} value={id} className={styles.sidebarTab} data-testid={`tab-${id}`}>
            <Icon
              className={mirrorInRtl ? `${styles.sidebarIcon} ${MIRROR_IN_RTL}` : styles.sidebarIcon}
              size={15}
              strokeWidth={1.75}
              aria-hidden
            />
            <span className={styles.sidebarLabel}>{t(label)}</span>
          </Tabs.Trigger>
        ))}
      </Tabs.List>
      <div className={styles.sidebarBrand}>
        <img
          className={styles.sidebarLogo}
          src="/borvanta-icon.png"
          alt=""
          width={18}
          height={18}
          // A missing picture keeps its place rather than showing the engine's broken-image sign.
          onError={(event) => event.currentTarget.setAttribute('data-missing', '')}
        />
        <span>{t('common.brand')}</span>
      </div>
    </nav>
  );
}
