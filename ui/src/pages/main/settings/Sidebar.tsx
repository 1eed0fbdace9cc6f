import { Tabs } from 'radix-ui';
import { useTranslation } from '../../../i18n';
import { SETTINGS_TABS } from './settingsTabs';
import { MIRROR_IN_RTL } from '../../../components';

/** The tab list down the page's side, with the product at its foot. */
export function Sidebar() {
  const t = useTranslation();
  return (
    <nav className="bv-sidebar">
      <Tabs.List className="bv-sidebar-tabs" loop>
        {SETTINGS_TABS.map(({ id, label, Icon, mirrorInRtl }) => (
          <Tabs.Trigger key={id} value={id} className="bv-sidebar-tab" data-testid={`tab-${id}`}>
            <Icon
              className={mirrorInRtl ? `bv-sidebar-icon ${MIRROR_IN_RTL}` : 'bv-sidebar-icon'}
              size={15}
              strokeWidth={1.75}
              aria-hidden
            />
            <span className="bv-sidebar-label">{t(label)}</span>
          </Tabs.Trigger>
        ))}
      </Tabs.List>
      <div className="bv-sidebar-brand">
        <img
          className="bv-sidebar-logo"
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
