import type { ReactNode } from 'react';

/** One titled card of the design tab. */
export function EditorCard({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="tpl-ed__card">
      <h3 className="tpl-ed__card-title">{title}</h3>
      {children}
    </section>
  );
}
