// "Variables": the placeholders a text block can hold, each with a copy button.
import { Copy } from 'lucide-react';
import { IconButton, showToast, writeClipboard } from '../../kit';

const GROUPS: { title: string; placeholders: string[] }[] = [
  {
    title: 'Documento',
    placeholders: ['{{doc.number}}', '{{doc.date}}', '{{doc.dueDate}}', '{{doc.total}}'],
  },
  {
    title: 'Cliente',
    placeholders: [
      '{{client.name}}',
      '{{client.nif}}',
      '{{client.address}}',
      '{{client.city}}',
      '{{client.email}}',
    ],
  },
  {
    title: 'Empresa',
    placeholders: ['{{company.name}}', '{{company.nif}}', '{{company.email}}', '{{company.website}}'],
  },
];

async function copy(placeholder: string) {
  try {
    await writeClipboard(placeholder);
  } catch (e) {
    console.error('[templates] copy failed:', e);
    showToast('No se pudo copiar', 'error');
    return;
  }
  showToast('Copiado', 'success');
}

export function VariablesTab() {
  return (
    <div className="tpl-ed__variables">
      <p className="tpl-ed__hint">
        Usa estas variables en los bloques de texto para insertar datos dinámicos.{' '}
        <code>{'{{client.name}}'}</code>
      </p>
      {GROUPS.map((group) => (
        <section key={group.title} className="tpl-ed__card">
          <h3 className="tpl-ed__card-title">{group.title}</h3>
          <ul className="tpl-ed__variable-list">
            {group.placeholders.map((placeholder) => (
              <li key={placeholder} className="tpl-ed__variable">
                <code>{placeholder}</code>
                <IconButton label={`Copiar ${placeholder}`} onClick={() => void copy(placeholder)}>
                  <Copy size={14} aria-hidden="true" />
                </IconButton>
              </li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
