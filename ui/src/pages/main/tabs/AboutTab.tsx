import { useTranslation } from '../../../i18n';
import './about/about.css';
import { AgentSkillsPanel } from './about/AgentSkillsPanel';
import { ProductPanel, useAppVersion } from './about/ProductPanel';
import { ResourcesPanel } from './about/ResourcesPanel';
import { UpdatePanel } from './about/UpdatePanel';
import { TabTitle } from './TabTitle';

export function AboutTab() {
  const t = useTranslation();
  const version = useAppVersion();
  return (
    <div className="bv-settings-tab" data-testid="about-tab">
      <TabTitle>{t('tab.about')}</TabTitle>
      <ProductPanel version={version} />
      <UpdatePanel version={version} />
      <AgentSkillsPanel />
      <ResourcesPanel />
    </div>
  );
}
