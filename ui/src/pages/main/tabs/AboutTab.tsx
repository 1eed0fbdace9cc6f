import { useTranslation } from '../../../i18n';
import { AgentSkillsPanel } from './about/AgentSkillsPanel';
import { ProductPanel, useAppVersion } from './about/ProductPanel';
import { ResourcesPanel } from './about/ResourcesPanel';
import { UpdatePanel } from './about/UpdatePanel';
import { TabPage } from '../../../components';

export function AboutTab() {
  const t = useTranslation();
  const version = useAppVersion();
  return (
    <TabPage title={t('tab.about')} testId="about-tab">
      <ProductPanel version={version} />
      <UpdatePanel version={version} />
      <AgentSkillsPanel />
      <ResourcesPanel />
    </TabPage>
  );
}
