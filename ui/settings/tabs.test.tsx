import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter } from 'react-router';
import BillingTab from './BillingTab';
import CommunicationsTab from './CommunicationsTab';
import CompanyTab from './CompanyTab';
import ContactTab from './ContactTab';
import { TAB_FIELDS } from './formModel';
import type { FormBinding } from './SettingsField';
import type { FormTab, Settings } from './types';

function binding(record: Settings = {}): FormBinding {
  return { record, edits: {}, edit: () => undefined };
}

const tabs: Record<FormTab, (form: FormBinding) => ReactElement> = {
  company: (form) => <CompanyTab form={form} logo="" onLogoChange={() => undefined} />,
  contact: (form) => <ContactTab form={form} />,
  billing: (form) => <BillingTab form={form} />,
  communications: (form) => <CommunicationsTab form={form} />,
};

function submitted(tab: FormTab, record?: Settings): [string, FormDataEntryValue][] {
  const { container } = render(
    <MemoryRouter>
      <form>{tabs[tab](binding(record))}</form>
    </MemoryRouter>,
  );
  return [...new FormData(container.querySelector('form')!).entries()];
}

describe('the fields each tab submits', () => {
  it.each(Object.keys(tabs) as FormTab[])('%s submits exactly the keys it writes', (tab) => {
    const names = submitted(tab).map(([name]) => name);
    expect(names.sort()).toEqual([...TAB_FIELDS[tab]].sort());
  });

  it('submits the defaults of an empty record on the billing tab, without the currency', () => {
    expect(Object.fromEntries(submitted('billing'))).toMatchObject({
      invoicePrefix: 'FAC',
      quotePrefix: 'PRE',
      numberingType: 'yearly',
    });
  });

  it('keeps stored choices, an unknown one included', () => {
    expect(Object.fromEntries(submitted('billing', { numberingType: 'continuous' })).numberingType).toBe(
      'continuous',
    );
    expect(Object.fromEntries(submitted('billing', { numberingType: 'monthly' })).numberingType).toBe(
      'monthly',
    );
    expect(
      Object.fromEntries(submitted('communications', { whatsappLinkTarget: 'app' })).whatsappLinkTarget,
    ).toBe('app');
  });

  it('shows restored numbers and booleans as text', () => {
    const values = Object.fromEntries(
      submitted('billing', { defaultVat: 21 as unknown as string, iban: true as never }),
    );
    expect(values.defaultVat).toBe('21');
    expect(values.iban).toBe('true');
  });
});
