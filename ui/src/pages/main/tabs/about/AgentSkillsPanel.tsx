import { Check, Copy } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { getDictionaryPath, getProvidersPath, getSnippetsPath, writeClipboardText } from '../../../../bridge';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { reportSwallowed } from '../../../../report';
import { Button, Panel, SettingRow } from '../../../../components';
import styles from './about.module.css';

export const COPY_PATH_FLASH_MS = 1400;

const FILES: readonly { id: string; label: MessageKey; description: MessageKey; path: () => Promise<string> }[] = [
  { id: 'dictionary', label: 'tab.dictionary', description: 'about.integrations.dictionary', path: getDictionaryPath },
  { id: 'snippets', label: 'tab.snippets', description: 'about.integrations.snippets', path: getSnippetsPath },
  { id: 'providers', label: 'tab.providers', description: 'about.integrations.providers', path: getProvidersPath },
];

/** The data files other tools may edit, with their full paths. */
export function AgentSkillsPanel() {
  const t = useTranslation();
  return (
    <Panel title={t('about.integrations')} description={t('about.integrations.desc')} testId="about-files">
      {FILES.map((file) => (
        <FileRow key={file.id} id={file.id} label={t(file.label)} description={t(file.description)} path={file.path} />
      ))}
    </Panel>
  );
}

function FileRow({
  id,
  label,
  description,
  path,
}: {
  id: string;
  label: string;
  description: string;
  path: () => Promise<string>;
}) {
  const t = useTranslation();
  const [where, setWhere] = useState('');
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => {
    let current = true;
    path()
      .then((p) => current && setWhere(typeof p === 'string' ? p : ''))
      .catch((failure) => reportSwallowed(`${id} path`, failure));
    return () => {
      current = false;
      clearTimeout(timer.current);
    };
  }, [id, path]);

  const copy = async () => {
    try {
      await writeClipboardText(where);
    } catch (failure) {
      reportSwallowed('copy path', failure);
      return;
    }
    clearTimeout(timer.current);
    setCopied(true);
    timer.current = setTimeout(() => setCopied(false), COPY_PATH_FLASH_MS);
  };

  return (
    <SettingRow
      label={label}
      description={
        <>
          {description}
          <code className={styles.filePath} dir="ltr" data-testid={`path-${id}`}>
            {where || '—'}
          </code>
        </>
      }
    >
      <Button onClick={() => void copy()} disabled={!where} data-testid={`copy-path-${id}`}>
        {copied ? <Check size={13} /> : <Copy size={13} />}
        {t('about.copyPath')}
      </Button>
    </SettingRow>
  );
}
