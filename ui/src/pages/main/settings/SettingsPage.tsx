import { Tabs } from 'radix-ui';
import { Suspense } from 'react';
import { ScreenBoundary } from '../screenError/ScreenBoundary';
import { BlockedBanner } from './BlockedBanner';
import { settingsNavigation, useSettingsTab } from './navigation';
import { SETTINGS_TABS, type SettingsTabId } from './settingsTabs';
import { Sidebar } from './Sidebar';
import styles from './settingsPage.module.css';

/** The sidebar of tabs and the open tab beside it. */
export function SettingsPage() {
  const current = useSettingsTab();
  return (
    <Tabs.Root
      className={styles.settings}
      orientation="vertical"
      value={current}
      onValueChange={(id) => settingsNavigation.getState().open(id as SettingsTabId)}
    >
      <Sidebar />
      {SETTINGS_TABS.map(({ id, fullWidth, Screen }) => (
        <Tabs.Content
          key={id}
          value={id}
          className={fullWidth ? `${styles.tabPanel} ${styles.tabPanelFull}` : styles.tabPanel}
          data-testid={`panel-${id}`}
        >
          <div className={styles.tabBody}>
            <BlockedBanner tab={id} />
            <ScreenBoundary screen={id}>
              <Suspense fallback={null}>
                <Screen />
              </Suspense>
            </ScreenBoundary>
          </div>
        </Tabs.Content>
      ))}
    </Tabs.Root>
  );
}
